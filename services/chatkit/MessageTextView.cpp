/*
 * Draws a one-line grey placeholder over an empty text view, inside its text container inset;
 * setting the placeholder asks for a redraw, so the hint appears or changes at once.
 */
#include "services/chatkit/MessageTextView.h"

#include <utility>

#include "kit/gfx/TextLayout.h"

namespace services {

void MessageTextView::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void MessageTextView::draw(kit::Canvas& canvas) {
  kit::TextView::draw(canvas);
  const kit::EdgeInsets& inset = textContainerInset();
  const double width = bounds().width() - inset.left - inset.right;
  // Nothing is drawn once text is present, when no placeholder is set, or when the insets leave no
  // width.
  if (!text().empty() || placeholder_.empty() || width <= 0) return;
  // One line, cut at its end, where the first typed line will start.
  kit::TextLayout hint(placeholder_, font());
  hint.setColor(placeholderColor);
  hint.setNumberOfLines(1);
  hint.setLineBreakMode(kit::LineBreakMode::truncateTail);
  hint.draw(canvas, {inset.left, inset.top, width, hint.measure({width, 0}).height});
}

}  // namespace services
