#include "kit/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "kit/gfx/Canvas.h"

namespace kit {
namespace {

constexpr double fontSizeStep = 0.5;

}  // namespace

Label::Label() : Label(Rect{}) {}

Label::Label(Rect frame) : View(frame) {
  layout_.setFont(font_);
  layout_.setNumberOfLines(1);
  layout_.setLineBreakMode(LineBreakMode::truncateTail);
  setUserInteractionEnabled(false);
}

void Label::textChanged() {
  fittedWidth_ = -1;
  setNeedsDisplay();
}

void Label::setText(std::string text) {
  if (text == layout_.text()) return;
  layout_.setText(std::move(text));
  textChanged();
}

void Label::setFont(Font font) {
  if (font == font_) return;
  font_ = font;
  layout_.setFont(font);
  textChanged();
}

void Label::setTextColor(Color color) {
  layout_.setColor(color);
  setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
  layout_.setAlignment(alignment);
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  layout_.setNumberOfLines(lines);
  textChanged();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  layout_.setLineBreakMode(mode);
  textChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
  adjustsFontSizeToFitWidth_ = adjusts;
  textChanged();
}

void Label::setMinimumScaleFactor(double factor) {
  minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
  textChanged();
}

Font Label::displayedFont() const {
  fitToWidth();
  return layout_.font();
}

// Picks the displayed font for the current width: the label's own, or a smaller one when a
// single line would not fit and shrinking is allowed.
void Label::fitToWidth() const {
  double width = bounds().width();
  if (fittedWidth_ == width) return;
  fittedWidth_ = width;
  layout_.setFont(font_);
  bool mayShrink = adjustsFontSizeToFitWidth_ && layout_.numberOfLines() == 1 && minimumScaleFactor_ > 0 && width > 0;
  if (!mayShrink) return;
  double natural = layout_.measure({0, 0}).width;
  if (natural <= width) return;
  double minimum = font_.pointSize() * minimumScaleFactor_;
  // Width grows about linearly with size: start near the answer, then step down until it fits.
  double size = std::floor(font_.pointSize() * width / natural / fontSizeStep) * fontSizeStep;
  size = std::max(size, minimum);
  layout_.setFont(font_.withSize(size));
  while (size > minimum && layout_.measure({0, 0}).width > width) {
    size = std::max(minimum, size - fontSizeStep);
    layout_.setFont(font_.withSize(size));
  }
}

Size Label::sizeThatFits(Size size) const {
  if (layout_.text().empty()) return {0, 0};
  double width = size.width > 0 ? size.width : 0;
  Size measured;
  if (layout_.font() == font_) {
    measured = layout_.measure({width, 0});
  } else {
    TextLayout full = layout_;
    full.setFont(font_);
    measured = full.measure({width, 0});
  }
  return {std::ceil(measured.width), std::ceil(measured.height)};
}

void Label::draw(Canvas& canvas) {
  if (layout_.text().empty()) return;
  fitToWidth();
  const Rect& b = bounds();
  Size text = layout_.measure({b.width(), b.height()});
  // Vertically centred, as the platform's labels; a shrunk line keeps the full line's centre.
  double y = b.y() + (b.height() - text.height) / 2;
  layout_.draw(canvas, {b.x(), y, b.width(), text.height});
}

}  // namespace kit
