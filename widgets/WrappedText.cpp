/*
 * Measures wrapped text with no line limit and a width clamped at zero, rounding the measured
 * height up to a whole number.
 */
#include "widgets/WrappedText.h"

#include <algorithm>
#include <cmath>

#include "kit/gfx/Font.h"
#include "kit/gfx/TextLayout.h"

double wrappedTextHeight(const std::string& text, const kit::Font& font, double width) {
  if (text.empty()) return 0;
  kit::TextLayout layout(text, font);
  layout.setNumberOfLines(0);
  layout.setLineBreakMode(kit::LineBreakMode::truncateTail);
  return std::ceil(layout.measure({std::max(width, 0.0), 0}).height);
}
