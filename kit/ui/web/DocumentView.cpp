#include "kit/ui/web/DocumentView.h"

#include <utility>

#include "kit/ui/web/Page.h"

namespace kit::web {

DocumentView::DocumentView() { setBackgroundColor(Color::clearColor()); }

void DocumentView::setPage(std::shared_ptr<Page> page) {
  page_ = std::move(page);
  setNeedsDisplay();
}

void DocumentView::draw(Canvas& canvas) {
  if (!page_) return;
  Rect visible = bounds();
  if (auto scroller = superview()) {
    // The scroll view's bounds are the visible part, in this view's coordinates less its origin.
    const Rect shown = scroller->bounds();
    visible = {shown.minX() - frame().minX(), shown.minY() - frame().minY(), shown.width(), shown.height()};
  }
  page_->draw(canvas, visible);
}

}  // namespace kit::web
