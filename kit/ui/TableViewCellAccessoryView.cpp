/*
 * Draws the standard accessory mark of a cell as two round-capped 2-point lines, at a fixed size
 * chosen by type when it is built. It takes no touches, so taps reach the cell beneath it.
 */
#include "kit/ui/TableViewCellAccessoryView.h"

#include "kit/gfx/Canvas.h"

namespace kit {
namespace {

constexpr Color chevronColor = Color::rgb(199, 199, 204);
constexpr Color checkmarkColor = Color::rgb(0, 122, 255);

}  // namespace

TableViewCellAccessoryView::TableViewCellAccessoryView(TableViewCellAccessoryType type)
    : View(Rect{{0, 0}, sizeFor(type)}), type_(type) {
  setUserInteractionEnabled(false);
}

Size TableViewCellAccessoryView::sizeFor(TableViewCellAccessoryType type) {
  switch (type) {
    case TableViewCellAccessoryType::disclosureIndicator: return {8, 13};
    case TableViewCellAccessoryType::checkmark: return {14, 11};
    case TableViewCellAccessoryType::none: break;
  }
  return {};
}

void TableViewCellAccessoryView::draw(Canvas& canvas) {
  const Rect& b = bounds();
  // Lines drawn directly: no path to build per frame.
  switch (type_) {
    case TableViewCellAccessoryType::disclosureIndicator:
      // The chevron runs from the top-left to the right middle and back to the bottom-left. The
      // insets keep the round caps inside the bounds.
      canvas.drawLine({b.minX() + 1, b.minY() + 1}, {b.maxX() - 1.5, b.midY()}, chevronColor, 2, LineCap::round);
      canvas.drawLine({b.maxX() - 1.5, b.midY()}, {b.minX() + 1, b.maxY() - 1}, chevronColor, 2, LineCap::round);
      break;
    case TableViewCellAccessoryType::checkmark: {
      // The bend sits at 36% of the width on the bottom line: x 5.04, y 10 for the 14 by 11 mark.
      Point bend{b.minX() + b.width() * 0.36, b.maxY() - 1};
      canvas.drawLine({b.minX() + 1, b.midY()}, bend, checkmarkColor, 2, LineCap::round);
      canvas.drawLine(bend, {b.maxX() - 1, b.minY() + 1}, checkmarkColor, 2, LineCap::round);
      break;
    }
    case TableViewCellAccessoryType::none: break;
  }
}

}  // namespace kit
