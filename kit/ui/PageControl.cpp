/*
 * Keeps a page count with the current page clamped into it, draws one dot per page centred in the
 * bounds, and turns a tap in the left or right half into a one-page step. Every setter asks for a
 * redraw, and a tap that changes the page also sends value-changed.
 */
#include "kit/ui/PageControl.h"

#include <algorithm>

#include "kit/gfx/Canvas.h"

namespace kit {
namespace {

constexpr double defaultHeight = 37;

}  // namespace

PageControl::PageControl() : PageControl(Rect{}) {}

PageControl::PageControl(Rect frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
  // Negative counts become zero, and the current page is re-clamped: current 4 with 3 pages
  // becomes 2, and with 0 pages it is 0.
  pages_ = std::max(0, pages);
  current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
  setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
  hidesForSinglePage_ = hides;
  setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(Color color) {
  dotColor_ = color;
  setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(Color color) {
  currentDotColor_ = color;
  setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages) const {
  // Dots plus the gaps between them: 3 pages give 3×7 + 2×9 = 39 points wide, and the height is
  // fixed at 37.
  return {pages > 0 ? pages * dotSize + (pages - 1) * dotSpacing : 0, defaultHeight};
}

Size PageControl::sizeThatFits(Size) const { return sizeForNumberOfPages(pages_); }

void PageControl::endTracking(const Touch& touch) {
  // Needs a second page to move to, and the touch must lift inside the bounds.
  if (pages_ < 2 || !bounds().contains(touch.locationInView(this))) return;
  bool forward = touch.locationInView(this).x > bounds().midX();
  // Clamped at the ends, so a tap left of centre on the first page leaves the page unchanged and
  // sends nothing.
  int page = std::clamp(current_ + (forward ? 1 : -1), 0, pages_ - 1);
  if (page == current_) return;
  setCurrentPage(page);
  sendActions(ControlEvent::valueChanged);
}

void PageControl::draw(Canvas& canvas) {
  // Nothing is drawn with no pages, or with one page when hidesForSinglePage is set.
  if (pages_ == 0 || (hidesForSinglePage_ && pages_ == 1)) return;
  const Rect& b = bounds();
  Size size = sizeForNumberOfPages(pages_);
  // Centres the row of dots: a 39-point row in 100-point bounds starts 30.5 points in.
  double x = b.x() + (b.width() - size.width) / 2;
  double y = b.midY() - dotSize / 2;
  for (int i = 0; i < pages_; ++i) {
    canvas.fillEllipse({x + i * (dotSize + dotSpacing), y, dotSize, dotSize},
                       i == current_ ? currentDotColor_ : dotColor_);
  }
}

}  // namespace kit
