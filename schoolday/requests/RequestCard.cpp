#include "schoolday/requests/RequestCard.h"

#include "core/helpers/FuncPublic.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

constexpr double kHeaderHeight = 36;
constexpr double kLineHeight = 40;

void addHairline(const std::shared_ptr<kit::View>& card, double y, double width) {
  FuncPublic::createImageView(card, "line", {5, y, width - 40, 0.5});
}

}  // namespace

std::shared_ptr<kit::View> RequestCard::build(double width) const {
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
  FuncPublic::createLabel(row, day, {0, 10, width, 20}, 13, false, kit::TextAlignment::center, 1, 0,
                          kit::Color::grayColor());
  auto card = std::make_shared<kit::View>(kit::Rect{15, 35, width - 30, 0});
  card->setBackgroundColor(kit::Color::whiteColor());
  card->setCornerRadius(5);
  card->setShadowColor(kit::Color::grayColor());
  card->setShadowOffset({2, 2});
  card->setShadowOpacity(0.2);
  row->addSubview(card);

  FuncPublic::createLabel(card, title, {10, 0, 200, kHeaderHeight}, titleFontSize, false, kit::TextAlignment::left, 1,
                          0, titleColor);
  FuncPublic::createLabel(card, state, {10, 0, width - 50, kHeaderHeight}, 13, false, kit::TextAlignment::right, 1, 0,
                          stateColor);
  addHairline(card, kHeaderHeight, width);

  const auto remarkLabel = FuncPublic::createLabel(card, remark, {10, kHeaderHeight, width - 50, 0}, 13, false,
                                                   kit::TextAlignment::left, 0, 0, kit::Color::grayColor());
  const double remarkHeight = remarkLabel->sizeThatFits({width - 50, 0}).height + 20;
  remarkLabel->setFrame({10, kHeaderHeight, width - 50, remarkHeight});
  double y = kHeaderHeight + remarkHeight;
  for (const auto& line : lines) {
    addHairline(card, y, width);
    FuncPublic::createLabel(card, line.text, {10, y, width - 50, kLineHeight}, 13, false, kit::TextAlignment::left, 1,
                            0, line.color);
    y += kLineHeight;
  }
  if (!photo.empty()) {
    FuncPublic::createImagePath(card, photo, "no_img", {10, y, width - 50, width / 2}, false);
    y += width / 2 + 10;
  }
  card->setFrame({15, 35, width - 30, y});
  row->setFrame({0, 0, width, y + 45});
  return row;
}
