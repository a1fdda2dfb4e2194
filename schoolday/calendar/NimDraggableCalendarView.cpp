/*
 * Adds an optional pan recogniser to the calendar. The first time dragging is turned on, the grid
 * moves into a clipping wrapper and the recogniser is added with this view as its delegate.
 * Turning dragging off removes the recogniser but keeps the wrapper, so a later enable reuses it.
 */
#include "schoolday/calendar/NimDraggableCalendarView.h"

#include "kit/foundation/WeakSelf.h"
#include "kit/ui/PanGestureRecognizer.h"
#include "schoolday/calendar/NimCalendarGridView.h"

void NimDraggableCalendarView::setDraggble(bool draggble) {
  draggble_ = draggble;
  if (draggble && !panGesture_) {
    if (!wrapperView_) wrapGrid();
    panGesture_ = std::make_shared<kit::PanGestureRecognizer>();
    panGesture_->setDelegate(std::weak_ptr<kit::GestureRecognizerDelegate>(kit::sharedSelf(this)));
    addGestureRecognizer(panGesture_);
  } else if (!draggble && panGesture_) {
    removeGestureRecognizer(panGesture_.get());
    panGesture_.reset();
  }
}

void NimDraggableCalendarView::wrapGrid() {
  const auto& grid = gridView();
  // As high as the longest month, so the grid can fit itself to any month inside.
  auto frame = grid->frame();
  // 6 × 35 gives 210 points.
  frame.size.height = NimCalendarGridView::maximumRows * NimCalendarGridView::tileHeight;
  wrapperView_ = std::make_shared<kit::View>(frame);
  wrapperView_->setClipsToBounds(true);
  // The wrapper goes in before the grid leaves, so it takes the grid's place among its siblings;
  // the grid then sits at the wrapper's origin and keeps its own height.
  insertSubviewBelow(wrapperView_, grid.get());
  grid->removeFromSuperview();
  grid->setFrame({0, 0, frame.width(), grid->frame().height()});
  wrapperView_->addSubview(grid);
}

bool NimDraggableCalendarView::gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
    kit::GestureRecognizer&, kit::GestureRecognizer&) {
  return true;  // the screen's month swipes run over the calendar too
}
