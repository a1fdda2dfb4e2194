/*
 * A day card made once per cell: a styled card with a gray date line at its top left and a corner
 * ribbon image holding the weekday label, turned 45 degrees. show frames the card again for the
 * current width and row. It fills in the date and weekday, and picks the highlighted ribbon when
 * the date starts with today's date.
 */
#include "schoolday/week/WeekDayCard.h"

#include <numbers>

#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "schoolday/week/WeekRows.h"

namespace {

constexpr double kRibbonSide = 50;
// The weekday turns about its centre, which sits on the middle of the ribbon's band (the band
// runs from (15..31, 0) to (50, 19..35)); white text off the band vanishes into the card.
constexpr kit::Rect kRibbonTextFrame{17, 3, 40, 20};
constexpr double kFirstCardTop = 15;

}  // namespace

WeekDayCard::WeekDayCard(const std::shared_ptr<kit::View>& parent) : card_(std::make_shared<kit::View>(kit::Rect{})) {
  WeekRows::styleCard(*card_);
  parent->addSubview(card_);
  date_ = FuncPublic::createLabel(card_, "", {10, 8, 200, 21}, 13, false, kit::TextAlignment::left, 1, 0,
                                  kit::Color::grayColor());
  ribbon_ = FuncPublic::createImageView(card_, "", {0, 0, kRibbonSide, kRibbonSide});
  weekday_ = FuncPublic::createLabel(ribbon_, "", kRibbonTextFrame, 12, false, kit::TextAlignment::center, 1, 0,
                                     kit::Color::whiteColor());
  // A quarter of pi is 45 degrees, which lays the weekday along the ribbon's diagonal band.
  weekday_->setTransform(kit::AffineTransform::rotation(std::numbers::pi / 4));
}

void WeekDayCard::show(const std::string& date, double width, bool firstRow, const std::string& today,
                       double cardHeight) {
  // The card is inset 20 points on each side, so it is width - 40 wide. Only the first row is
  // pushed down, by 15 points.
  card_->setFrame({20, firstRow ? kFirstCardTop : 0, width - 40, cardHeight});
  const std::string weekday = FuncPublic::week(date);
  date_->setText(FuncPublic::strToDate(date, "yyyy-MM-dd") + " " + weekday);
  // A prefix match also counts a date that carries a time after the day. An empty today is
  // excluded, because every string starts with the empty string.
  const bool isToday = !today.empty() && date.rfind(today, 0) == 0;
  ribbon_->setImage(kit::Image::named(isToday ? "week_b" : "week_a"));
  // The ribbon sits flush with the card's right edge: a width of 375 gives a 335-point card and
  // the ribbon at x 285.
  ribbon_->setFrame({width - 40 - kRibbonSide, 0, kRibbonSide, kRibbonSide});
  weekday_->setText(FuncPublic::objTostr(weekday));
}
