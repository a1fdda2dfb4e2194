#pragma once

#include <memory>

#include "kit/ui/GestureRecognizer.h"
#include "schoolday/calendar/NimCalendarView.h"

namespace kit {
class PanGestureRecognizer;
}

// The calendar the attendance screen shows. Made draggable it carries a pan recogniser that
// lets the screen's swipes run beside it; a drag moves nothing, the month stays in view.
class NimDraggableCalendarView : public NimCalendarView, public kit::GestureRecognizerDelegate {
 public:
  using NimCalendarView::NimCalendarView;

  bool draggble() const { return draggble_; }
  void setDraggble(bool draggble);
  const std::shared_ptr<kit::PanGestureRecognizer>& panGesture() const { return panGesture_; }
  const std::shared_ptr<kit::View>& wrapperView() const { return wrapperView_; }

  bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(kit::GestureRecognizer& recognizer,
                                                                           kit::GestureRecognizer& other) override;

 private:
  void wrapGrid();

  bool draggble_ = false;
  std::shared_ptr<kit::PanGestureRecognizer> panGesture_;
  std::shared_ptr<kit::View> wrapperView_;
};
