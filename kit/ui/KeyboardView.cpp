#include "kit/ui/KeyboardView.h"

#include "kit/gfx/Canvas.h"

namespace kit {
namespace {

constexpr int keysPerRow[] = {10, 9, 7, 3};
constexpr double rowHeight = 54;
constexpr double keyGap = 6;

}  // namespace

KeyboardView::KeyboardView(Rect frame) : View(frame) { setBackgroundColor(Color::rgb(209, 212, 217)); }

void KeyboardView::setAccessoryView(std::shared_ptr<View> accessory) {
  if (accessory == accessory_) return;
  if (accessory_) accessory_->removeFromSuperview();
  accessory_ = std::move(accessory);
  if (accessory_) addSubview(accessory_);
  setNeedsLayout();
  setNeedsDisplay();
}

void KeyboardView::layoutSubviews() {
  if (accessory_) accessory_->setFrame({0, 0, bounds().width(), accessory_->bounds().height()});
}

void KeyboardView::draw(Canvas& canvas) {
  double width = bounds().width();
  double keyWidth = (width - keyGap * 11) / 10;
  for (int row = 0; row < 4; ++row) {
    int keys = keysPerRow[row];
    double y = bounds().y() + accessoryHeight() + 6 + row * rowHeight;
    // The bottom row is the space bar between two function keys.
    double wide = row == 3 ? width - 2 * (keyWidth * 2.5 + keyGap) - 2 * keyGap : keyWidth;
    double rowWidth = row == 3 ? keyWidth * 5 + wide + 2 * keyGap : keys * keyWidth + (keys - 1) * keyGap;
    double x = (width - rowWidth) / 2;
    for (int key = 0; key < keys; ++key) {
      double w = row == 3 ? (key == 1 ? wide : keyWidth * 2.5) : keyWidth;
      canvas.fillRoundedRect({x, y, w, rowHeight - 12}, 5, Color::whiteColor());
      x += w + keyGap;
    }
  }
}

}  // namespace kit
