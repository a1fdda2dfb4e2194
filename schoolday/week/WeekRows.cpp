#include "schoolday/week/WeekRows.h"

#include <cmath>
#include <numbers>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

constexpr kit::Color kTextColor = kit::Color::rgb(88, 88, 88);
constexpr double kCardRadius = 8;
constexpr double kRibbonSide = 50;
// The weekday turns about its centre, which sits on the middle of the ribbon's band (the band
// runs from (15..31, 0) to (50, 19..35)); white text off the band vanishes into the card.
constexpr kit::Rect kRibbonTextFrame{17, 3, 40, 20};
constexpr double kFirstCardTop = 15;
constexpr double kFirstRowExtra = 35;
constexpr double kRowExtra = 20;

void styleCard(kit::View& card) {
  card.setBackgroundColor(kit::Color::whiteColor());
  card.setCornerRadius(kCardRadius);
  card.setShadowColor(kit::Color::grayColor());
  card.setShadowOffset({2, 2});
  card.setShadowOpacity(0.2);
}

std::shared_ptr<kit::Label> measuredLabel(const std::shared_ptr<kit::View>& parent, const std::string& text,
                                          kit::Point origin, double width, kit::Color color) {
  auto label = FuncPublic::createLabel(parent, text, {origin.x, origin.y, width, 0}, 15, false,
                                       kit::TextAlignment::left, 0, 0, color);
  label->setFrame({origin.x, origin.y, width, label->sizeThatFits({width, 0}).height});
  return label;
}

}  // namespace

std::shared_ptr<kit::View> WeekRows::pictureWeek(const PictureWeek& week, const std::string& monDay, double width,
                                                 const std::string& thumbnailSuffix,
                                                 const std::function<void(std::size_t)>& tapped) {
  const double w = width;
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, w, 0});
  FuncPublic::createLabel(row, monDay, {0, 10, w, 20}, 15, false, kit::TextAlignment::center, 1, 0,
                          kit::Color::grayColor());
  auto card = std::make_shared<kit::View>(kit::Rect{10, 40, w - 20, 0});
  styleCard(*card);
  row->addSubview(card);
  const auto remark = measuredLabel(card, week.remark, {15, 10}, w - 50, kTextColor);
  const std::size_t count = week.pictures.size();
  const std::size_t perRow = count > 0 && count <= 2 ? count : 3;
  const double side = (w - 50 - 5 * static_cast<double>(perRow - 1)) / static_cast<double>(perRow);
  const double top = remark->frame().maxY() + 5;
  for (std::size_t i = 0; i < count; ++i) {
    const kit::Rect frame{15 + static_cast<double>(i % perRow) * (side + 5),
                          top + static_cast<double>(i / perRow) * (side + 5), side, side};
    const std::string& path = week.pictures[i];
    FuncPublic::createImagePath(card, path.empty() ? path : path + thumbnailSuffix, std::string(), frame, false);
    FuncPublic::createButton(
        card, "", "", FuncPublic::ButtonKind::backgroundImage, frame, [tapped, i](kit::Control&) { tapped(i); },
        static_cast<int>(i), std::nullopt, 0);
  }
  const double rows = std::ceil(static_cast<double>(count) / static_cast<double>(perRow));
  const double cardHeight = 25 + remark->frame().height() + rows * (side + 5);
  card->setFrame({10, 40, w - 20, cardHeight});
  row->setFrame({0, 0, w, cardHeight + 50});
  return row;
}

WeekRows::DayRow WeekRows::day(const std::string& date, double width, bool firstRow, const std::string& today) {
  const double w = width;
  DayRow result{std::make_shared<kit::View>(kit::Rect{0, 0, w, 0}),
                std::make_shared<kit::View>(kit::Rect{20, firstRow ? kFirstCardTop : 0, w - 40, 0})};
  styleCard(*result.card);
  result.row->addSubview(result.card);
  const std::string weekday = FuncPublic::week(date);
  FuncPublic::createLabel(result.card, FuncPublic::strToDate(date, "yyyy-MM-dd") + " " + weekday, {10, 8, 200, 21}, 13,
                          false, kit::TextAlignment::left, 1, 0, kit::Color::grayColor());
  const bool isToday = !today.empty() && date.rfind(today, 0) == 0;
  auto ribbon = FuncPublic::createImageView(result.card, isToday ? "week_b" : "week_a",
                                            {w - 40 - kRibbonSide, 0, kRibbonSide, kRibbonSide});
  auto name = FuncPublic::createLabel(ribbon, weekday, kRibbonTextFrame, 12, false, kit::TextAlignment::center, 1, 0,
                                      kit::Color::whiteColor());
  name->setTransform(kit::AffineTransform::rotation(std::numbers::pi / 4));
  return result;
}

void WeekRows::finishDay(const DayRow& day, double cardHeight, bool firstRow) {
  kit::Rect card = day.card->frame();
  card.size.height = cardHeight;
  day.card->setFrame(card);
  day.row->setFrame({0, 0, day.row->frame().width(), dayRowHeight(cardHeight, firstRow)});
}

double WeekRows::dayRowHeight(double cardHeight, bool firstRow) {
  return cardHeight + (firstRow ? kFirstRowExtra : kRowExtra);
}
