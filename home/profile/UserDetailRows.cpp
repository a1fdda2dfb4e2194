/*
 * Places the label rows of the user detail page, with every position and height switching between
 * two sizes at a 320-point screen width. Rows go at absolute y positions: callers start at
 * firstRowY and add rowStep, a one-point gap, or groupStep, a ten-point gap, after each row.
 */
#include "home/profile/UserDetailRows.h"

#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Color.h"
#include "kit/ui/Label.h"

namespace user_detail_rows {
namespace {

bool hasCompactRows() { return kit::Device::screenWidth() <= 320; }

constexpr kit::Color kCaptionColor = kit::Color::rgb(88, 88, 88);
constexpr int kFontSize = 15;

}  // namespace

double firstRowY() { return hasCompactRows() ? 98 : 106; }
double rowHeight() { return hasCompactRows() ? 44 : 48; }
// For example, 48 + 1 = 49 on wider screens, or 45 on narrow ones.
double rowStep() { return rowHeight() + 1; }
double groupStep() { return rowHeight() + 10; }

std::shared_ptr<kit::Label> itemTitleView(const std::shared_ptr<kit::View>& page, double y, const std::string& title) {
  // The indent is four spaces in the text, not a frame offset, so the white background spans the
  // full width.
  auto caption = FuncPublic::createLabel(page, "    " + title, {0, y, kit::Device::screenWidth(), rowHeight()},
                                         kFontSize, false, kit::TextAlignment::left, 1, 0, kCaptionColor);
  caption->setBackgroundColor(kit::Color::whiteColor());
  return caption;
}

std::shared_ptr<kit::Label> valueLabel(const std::shared_ptr<kit::View>& page, double y, double x,
                                       const std::string& value) {
  // The label runs from x to 15 points before the right edge; on a 375-wide screen with x 90 it is
  // 270 wide.
  const double width = kit::Device::screenWidth() - 15 - x;
  return FuncPublic::createLabel(page, value, {x, y, width, rowHeight()}, kFontSize, false, kit::TextAlignment::right,
                                 1, 0, kit::Color::lightGrayColor());
}

}  // namespace user_detail_rows
