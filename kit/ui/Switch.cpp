/*
 * Draws an on/off switch as a rounded track with a shadowed white knob, and flips its state when a
 * touch ends within slop. setOn only redraws; value-changed is sent only from endTracking. The
 * size is kept at defaultSize whatever frame is given.
 */
#include "kit/ui/Switch.h"

#include "kit/gfx/Canvas.h"

namespace kit {
namespace {

constexpr double knobInset = 2;
constexpr Color offTrackColor = Color::rgb(229, 229, 234);

}  // namespace

Switch::Switch() : Switch(Rect{{0, 0}, defaultSize}) {}

// The platform's switches keep their own size whatever frame they are given.
Switch::Switch(Rect frame) : Control({frame.origin, defaultSize}) {}

// The animated flag is ignored, and setting the current value does not redraw.
void Switch::setOn(bool on, bool) {
  if (on == on_) return;
  on_ = on;
  setNeedsDisplay();
}

void Switch::setOnTintColor(Color color) {
  onTintColor_ = color;
  setNeedsDisplay();
}

Size Switch::sizeThatFits(Size) const { return defaultSize; }

void Switch::endTracking(const Touch& touch) {
  // A touch that ends outside the slop area leaves the switch unchanged.
  if (!isWithinTouchSlop(touch.locationInView(this))) return;
  setOn(!on_);
  sendActions(ControlEvent::valueChanged);
}

void Switch::draw(Canvas& canvas) {
  const Rect& b = bounds();
  double radius = b.height() / 2;
  canvas.fillRoundedRect(b, radius, on_ ? onTintColor_ : offTrackColor);
  double knob = b.height() - 2 * knobInset;
  // At 51 x 31 the knob is 31 - 4 = 27 across, at x 2 when off and at 51 - 2 - 27 = 22 when on.
  double x = on_ ? b.maxX() - knobInset - knob : b.x() + knobInset;
  canvas.setShadow({0, 2}, 3, Color::blackColor().withAlpha(0.2));
  canvas.fillEllipse({x, b.y() + knobInset, knob, knob}, Color::whiteColor());
  // Clearing the shadow keeps it from applying to anything drawn later on this canvas.
  canvas.clearShadow();
}

}  // namespace kit
