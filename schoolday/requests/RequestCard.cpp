#include "schoolday/requests/RequestCard.h"

#include <cstdint>

#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Font.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

namespace {

constexpr double kHeaderHeight = 36;
constexpr double kLineHeight = 40;
constexpr int kRemarkFontSize = 13;

void addHairline(const std::shared_ptr<kit::View>& card, double y, double width) {
  FuncPublic::createImageView(card, "line", {5, y, width - 40, 0.5});
}

}  // namespace

RequestCard::Layout RequestCard::layout(double width) const {
  const double remarkHeight = wrappedTextHeight(remark, kit::Font::system(kRemarkFontSize), width - 50) + 20;
  double cardHeight = kHeaderHeight + remarkHeight + kLineHeight * static_cast<double>(lines.size());
  if (!photo.empty()) cardHeight += width / 2 + 10;
  return {width, remarkHeight, cardHeight, cardHeight + 45};
}

std::size_t RequestCard::revision() const {
  return RowRevision().add(remark).add(static_cast<std::int64_t>(lines.size())).add(!photo.empty()).value();
}

std::shared_ptr<kit::View> RequestCard::build(const Layout& layout) const {
  const double width = layout.width;
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, width, layout.height});
  FuncPublic::createLabel(row, day, {0, 10, width, 20}, 13, false, kit::TextAlignment::center, 1, 0,
                          kit::Color::grayColor());
  auto card = std::make_shared<kit::View>(kit::Rect{15, 35, width - 30, layout.cardHeight});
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

  FuncPublic::createLabel(card, remark, {10, kHeaderHeight, width - 50, layout.remarkHeight}, kRemarkFontSize, false,
                          kit::TextAlignment::left, 0, 0, kit::Color::grayColor());
  double y = kHeaderHeight + layout.remarkHeight;
  for (const auto& line : lines) {
    addHairline(card, y, width);
    FuncPublic::createLabel(card, line.text, {10, y, width - 50, kLineHeight}, 13, false, kit::TextAlignment::left, 1,
                            0, line.color);
    y += kLineHeight;
  }
  if (!photo.empty()) FuncPublic::createImagePath(card, photo, "no_img", {10, y, width - 50, width / 2}, false);
  return row;
}
