/*
 * Shows attributed text through a TextLayout that it keeps in step with the label's text, font,
 * colour, line count and highlight, and lets taps on the text's links reach a callback.
 * setAttributedText and setHighlighted both rebuild the layout's runs through applyRuns, so the
 * highlight is always one extra background run over the touched link's range. Links are found by
 * mapping a point to a character index and searching the link ranges. hitTest turns the label
 * transparent to touches away from a link. touchesBegan records the link that was touched, and
 * touchesEnded fires linkTapped only when the finger lifts over that same link.
 */
#include "kit/ui/RichTextLabel.h"

#include <cmath>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Touch.h"

namespace kit {
namespace {

// Builds a layout the same way the label configures its own, so heightForText measures with the
// same wrapping: 0 lines wraps by words without limit, and any other count truncates the tail.
TextLayout layoutFor(const AttributedText& text, const Font& font, int numberOfLines) {
  TextLayout layout(text.text(), font);
  layout.setNumberOfLines(numberOfLines);
  layout.setLineBreakMode(numberOfLines == 0 ? LineBreakMode::wordWrap : LineBreakMode::truncateTail);
  layout.setRuns(text.runs());
  return layout;
}

}  // namespace

RichTextLabel::RichTextLabel() : RichTextLabel(Rect{}) {}

// The layout starts empty with a default font and unlimited lines, matching an empty text_.
RichTextLabel::RichTextLabel(Rect frame) : View(frame), layout_(layoutFor({}, Font(), 0)) {}

double RichTextLabel::heightForText(const AttributedText& text, const Font& font, double width, int numberOfLines) {
  if (text.text().empty()) return 0;
  return std::ceil(layoutFor(text, font, numberOfLines).measure({width, 0}).height);
}

void RichTextLabel::setAttributedText(AttributedText text) {
  text_ = std::move(text);
  // Link indices belong to the old text, so a highlight kept from it could point past the new
  // links.
  highlighted_.reset();
  layout_.setText(text_.text());
  applyRuns();
}

void RichTextLabel::setFont(Font font) {
  layout_.setFont(font);
  setNeedsDisplay();
}

void RichTextLabel::setTextColor(Color color) {
  layout_.setColor(color);
  setNeedsDisplay();
}

void RichTextLabel::setNumberOfLines(int lines) {
  layout_.setNumberOfLines(lines);
  layout_.setLineBreakMode(lines == 0 ? LineBreakMode::wordWrap : LineBreakMode::truncateTail);
  setNeedsDisplay();
}

// The text's own runs are copied, so the highlight run is added only to the layout and never to
// text_.
void RichTextLabel::applyRuns() {
  std::vector<TextRun> runs = text_.runs();
  if (highlighted_) {
    const TextLink& link = text_.links()[*highlighted_];
    TextRun highlight{link.start, link.length};
    highlight.background = highlightColor_;
    runs.push_back(highlight);
  }
  layout_.setRuns(std::move(runs));
  setNeedsDisplay();
}

void RichTextLabel::setHighlighted(std::optional<std::size_t> link) {
  // An unchanged highlight returns early and skips the rebuild and redraw.
  if (link == highlighted_) return;
  highlighted_ = link;
  applyRuns();
}

const TextLink* RichTextLabel::linkAtPoint(Point point) const {
  // The layout works from the bounds' top-left, so the bounds origin is subtracted first. It wraps
  // at the bounds width, as draw does.
  auto index = layout_.indexAtPoint({point.x - bounds().x(), point.y - bounds().y()}, bounds().width());
  if (!index) return nullptr;
  for (const TextLink& link : text_.links()) {
    // Ranges are half-open: a link at start 4 with length 3 covers indices 4, 5 and 6.
    if (*index >= link.start && *index < link.start + link.length) return &link;
  }
  return nullptr;
}

const TextLink* RichTextLabel::highlightedLink() const {
  return highlighted_ ? &text_.links()[*highlighted_] : nullptr;
}

// The height passed in is ignored and only a positive width constrains wrapping. Non-positive
// widths are passed as 0.
Size RichTextLabel::sizeThatFits(Size size) const {
  if (text_.text().empty()) return {0, 0};
  Size measured = layout_.measure({size.width > 0 ? size.width : 0, 0});
  return {std::ceil(measured.width), std::ceil(measured.height)};
}

std::shared_ptr<View> RichTextLabel::hitTest(Point point) {
  auto hit = View::hitTest(point);
  if (hit.get() != this) return hit;
  // A hit on the label itself counts only over a link; elsewhere null lets the views beneath take
  // the touch.
  return linkAtPoint(point) ? hit : nullptr;
}

void RichTextLabel::draw(Canvas& canvas) {
  if (text_.text().empty()) return;
  const Rect& b = bounds();
  layout_.draw(canvas, b);
  for (const TextAttachment& attachment : text_.attachments()) {
    if (!attachment.image) continue;
    Rect box = layout_.rectOfIndex(attachment.start, b.width());
    // Lines cut off by the bounds take their images with them.
    if (box.isEmpty() || box.maxY() > b.height() + 0.5) continue;
    // The image sits on the bottom of its character's line box: with a box maxY of 40 and an image
    // 16 high, its top is 24 below the bounds top.
    Rect place{b.x() + box.x(), b.y() + box.maxY() - attachment.size.height, attachment.size.width,
               attachment.size.height};
    canvas.drawImage(*attachment.image, place, ContentMode::scaleAspectFit);
  }
}

void RichTextLabel::touchesBegan(const Touches& touches) {
  const TextLink* link = linkAtPoint(touches.front().locationInView(this));
  // The link's index comes from its offset within the links vector, since highlighted_ stores an
  // index and not a pointer.
  setHighlighted(link ? std::optional<std::size_t>(static_cast<std::size_t>(link - text_.links().data()))
                      : std::nullopt);
}

void RichTextLabel::touchesEnded(const Touches& touches) {
  const TextLink* touched = highlightedLink();
  const TextLink* under = linkAtPoint(touches.front().locationInView(this));
  std::optional<TextLink> tapped;
  // The link is copied before the highlight is cleared. The callback then gets a value that does
  // not depend on text_ staying as it is.
  if (touched && touched == under) tapped = *touched;
  setHighlighted(std::nullopt);
  if (tapped && linkTapped_) linkTapped_(*tapped);
}

// A cancelled touch only drops the highlight and never fires the callback.
void RichTextLabel::touchesCancelled(const Touches&) { setHighlighted(std::nullopt); }

}  // namespace kit
