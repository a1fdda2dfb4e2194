/*
 * Draws a twelve-spoke spinner whose leading spoke advances on a repeating timer. startAnimating
 * makes the timer, stopAnimating and the destructor invalidate it, and isAnimating is just whether
 * one is held. Each tick bumps step_ and asks for a redraw, and draw fades every spoke by how far
 * it lies behind step_.
 */
#include "kit/ui/ActivityIndicator.h"

#include <cmath>

#include "kit/gfx/Canvas.h"

namespace kit {
namespace {

constexpr int spokes = 12;
constexpr double stepInterval = 1.0 / spokes;

double sideFor(ActivityIndicatorStyle style) { return style == ActivityIndicatorStyle::whiteLarge ? 37 : 20; }
Color colorFor(ActivityIndicatorStyle style) {
  return style == ActivityIndicatorStyle::gray ? Color::grayColor() : Color::whiteColor();
}

}  // namespace

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style)
    : View(Rect{0, 0, sideFor(style), sideFor(style)}), style_(style), color_(colorFor(style)) {
  setUserInteractionEnabled(false);
  // Starts hidden, matching the default of hidesWhenStopped.
  setHidden(true);
}

ActivityIndicator::~ActivityIndicator() {
  if (timer_) timer_->invalidate();
}

void ActivityIndicator::setStyle(ActivityIndicatorStyle style) {
  style_ = style;
  color_ = colorFor(style);
  setNeedsDisplay();
}

void ActivityIndicator::setColor(Color color) {
  color_ = color;
  setNeedsDisplay();
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  if (!isAnimating()) setHidden(hides);
}

void ActivityIndicator::startAnimating() {
  setHidden(false);
  // A second start keeps the running timer instead of stacking another one.
  if (timer_) return;
  // The tick holds the view only weakly, so a running timer does not keep a dropped spinner alive.
  std::weak_ptr<View> weak = weak_from_this();
  timer_ = Timer::scheduled(stepInterval, true, [weak](Timer&) {
    if (auto self = std::static_pointer_cast<ActivityIndicator>(weak.lock())) {
      self->step_ = (self->step_ + 1) % spokes;
      self->setNeedsDisplay();
    }
  });
}

void ActivityIndicator::stopAnimating() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicator::sizeThatFits(Size) const { return {sideFor(style_), sideFor(style_)}; }

void ActivityIndicator::draw(Canvas& canvas) {
  const Rect& b = bounds();
  Point center = b.center();
  double outer = std::min(b.width(), b.height()) / 2;
  double inner = outer * 0.45;
  double width = outer * 0.2;
  for (int i = 0; i < spokes; ++i) {
    double angle = 2 * M_PI * i / spokes - M_PI / 2;
    // The leading spoke is solid, the ones behind it fade.
    int age = (step_ - i + spokes) % spokes;
    // Alpha falls linearly from full at age 0 to 0.3 at age 11; e.g. with step_ 3, spoke 4 has age
    // (3 - 4 + 12) % 12 = 11.
    Color c = color_.withAlpha(color_.alpha * (1.0 - 0.7 * age / (spokes - 1)));
    Point from{center.x + inner * std::cos(angle), center.y + inner * std::sin(angle)};
    // The outer end stops half a line width short so the round cap stays inside: a 20-point
    // spinner has outer 10, inner 4.5, width 2, and its spokes end at 9.
    Point to{center.x + (outer - width / 2) * std::cos(angle), center.y + (outer - width / 2) * std::sin(angle)};
    canvas.drawLine(from, to, c, width, LineCap::round);
  }
}

}  // namespace kit
