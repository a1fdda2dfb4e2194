/*
 * Draws a row of equal-width titled segments and tracks one selected index, which is noSegment
 * (-1) when none is selected. Changing the items resets a selection that no longer fits. Setting
 * the selection in code sends no event, but a touch on a different segment selects it and sends
 * valueChanged. segmentRect divides the bounds evenly, and both hit testing and drawing use it.
 * The selected title takes the colour found by walking up the superview chain.
 */
#include "kit/ui/SegmentedControl.h"

#include <cmath>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/NavigationBar.h"

namespace kit {
namespace {

constexpr double defaultHeight = 29;
constexpr double segmentPadding = 12;
constexpr double segmentCornerRadius = 4;

}  // namespace

SegmentedControl::SegmentedControl() : SegmentedControl(std::vector<std::string>{}) {}

SegmentedControl::SegmentedControl(std::vector<std::string> items) : Control(Rect{}), items_(std::move(items)) {
  // The control starts with a zero frame and sizes itself to its items with the default font.
  sizeToFit();
}

void SegmentedControl::setItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // Example: with 3 items and segment 2 selected, a new list of 2 items gives noSegment; a
  // selection of noSegment (-1) is never at or above the count, so it is left as it is.
  if (selected_ >= numberOfSegments()) selected_ = noSegment;
  setNeedsDisplay();
}

std::string SegmentedControl::titleForSegment(int index) const {
  // Returns a copy, and an empty string for any index outside the items.
  return index >= 0 && index < numberOfSegments() ? items_[static_cast<std::size_t>(index)] : std::string();
}

void SegmentedControl::setTitle(std::string title, int index) {
  // Out-of-range indexes are ignored, so this cannot add segments.
  if (index < 0 || index >= numberOfSegments()) return;
  items_[static_cast<std::size_t>(index)] = std::move(title);
  setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  selected_ = index >= 0 && index < numberOfSegments() ? index : noSegment;
  setNeedsDisplay();
}

void SegmentedControl::setTintColor(Color color) {
  tintColor_ = color;
  setNeedsDisplay();
}

void SegmentedControl::setFont(Font font) {
  font_ = font;
  setNeedsDisplay();
}

Rect SegmentedControl::segmentRect(int index) const {
  const Rect& b = bounds();
  // With zero segments the width is 0, which avoids dividing by zero. Example: bounds 300 wide
  // with 3 segments gives 100 each, so segment 2 starts at x + 200.
  double width = numberOfSegments() > 0 ? b.width() / numberOfSegments() : 0;
  return {b.x() + index * width, b.y(), width, b.height()};
}

int SegmentedControl::segmentAtPoint(Point point) const {
  for (int i = 0; i < numberOfSegments(); ++i) {
    if (segmentRect(i).contains(point)) return i;
  }
  return noSegment;
}

Size SegmentedControl::sizeThatFits(Size) const {
  double widest = 0;
  for (const auto& item : items_) widest = std::max(widest, TextLayout(item, font_).measure({0, 0}).width);
  // Every segment is sized for the widest title so that equal widths fit all titles; with a widest
  // title of 40 and 3 segments, (40 + 24) * 3 = 192. The height is always 29, whatever size is
  // offered.
  return {std::ceil((widest + 2 * segmentPadding) * numberOfSegments()), defaultHeight};
}

bool SegmentedControl::beginTracking(const Touch& touch) {
  int index = segmentAtPoint(touch.locationInView(this));
  // Selection happens at touch-down; touching the segment that is already selected, or no segment,
  // changes nothing and sends no event.
  if (index != noSegment && index != selected_) {
    selected_ = index;
    setNeedsDisplay();
    sendActions(ControlEvent::valueChanged);
  }
  return false;
}

Color SegmentedControl::selectedTitleColor() const {
  // The selected title is cut out of the tint, so it shows what lies behind the control: a
  // white control on a blue bar reads blue on white.
  for (auto behind = superview(); behind; behind = behind->superview()) {
    // A navigation bar with a bar tint set wins even when its own background colour is
    // translucent.
    if (const auto* bar = dynamic_cast<const NavigationBar*>(behind.get()); bar && bar->barTintColor()) {
      return *bar->barTintColor();
    }
    // Only a fully opaque background counts; translucent ancestors are passed over, and if none is
    // found the result is white.
    if (behind->backgroundColor().alpha >= 1) return behind->backgroundColor();
  }
  return Color::whiteColor();
}

void SegmentedControl::draw(Canvas& canvas) {
  const Rect& b = bounds();
  // Insetting by half a point keeps the 1-point stroke inside the bounds.
  canvas.strokeRoundedRect(b.insetBy(0.5, 0.5), segmentCornerRadius, tintColor_, 1);
  for (int i = 0; i < numberOfSegments(); ++i) {
    Rect segment = segmentRect(i);
    bool selected = i == selected_;
    if (selected) {
      // Square inside, rounded only where the control's outline is.
      canvas.save();
      // Clipping to the whole control's rounded outline rounds only the outer corners of the first
      // and last segments.
      canvas.clipToRoundedRect(b, segmentCornerRadius);
      canvas.fillRect(segment, tintColor_);
      canvas.restore();
    }
    // Each segment after the first gets a divider on its left edge.
    if (i > 0) canvas.drawLine({segment.x(), b.y()}, {segment.x(), b.maxY()}, tintColor_, 1);
    TextLayout title(items_[static_cast<std::size_t>(i)], font_);
    title.setColor(selected ? selectedTitleColor() : tintColor_);
    title.setAlignment(TextAlignment::center);
    double height = font_.lineHeight();
    // The title is centred vertically using the font's line height.
    title.draw(canvas, {segment.x(), segment.y() + (segment.height() - height) / 2, segment.width(), height});
  }
}

}  // namespace kit
