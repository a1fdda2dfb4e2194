#pragma once

#include <map>
#include <memory>
#include <vector>

#include "kit/ui/GestureRecognizer.h"
#include "kit/ui/Touch.h"

namespace kit {

class View;
class Window;

// Delivers a window's touches: hit testing when a touch begins, then the gesture recognizers of
// the touched view and its ancestors, then the view itself. It decides among the recognizers
// (who waits for whom, who excludes whom) and holds back or cancels the view's touches as the
// recognizers ask.
class TouchDispatcher {
 public:
  static constexpr double multipleTapInterval = 0.35;
  static constexpr double multipleTapDistance = 45;

  explicit TouchDispatcher(Window& window);
  ~TouchDispatcher();
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  void handle(int identifier, TouchPhase phase, Point location);
  bool hasActiveTouches() const;

  // From the recognizers: whether one may begin now, that one was recognized (the others it
  // excludes fail, the touches it takes are cancelled for their views), that one changed state.
  bool mayBegin(GestureRecognizer& recognizer);
  void recognizerDidRecognize(GestureRecognizer& recognizer);
  void recognizerChanged(GestureRecognizer& recognizer);
  // Whether a recognizer on a view enclosing `recognizer`'s, and still undecided on its touches,
  // follows drags along `axis`.
  bool enclosingRecognizerFollows(const GestureRecognizer& recognizer, DragAxis axis) const;
  // A recognizer taken off its view or disabled.
  void drop(GestureRecognizer& recognizer);

 private:
  struct TrackedTouch {
    Touch touch;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    bool cancelledForView = false;
    bool endDeferred = false;
  };

  void begin(int identifier, Point location, double now);
  void update(TrackedTouch& tracked, TouchPhase phase, Point location, double now);
  void finish(int identifier, TouchPhase phase, Point location, double now);
  std::vector<std::shared_ptr<GestureRecognizer>> recognizersFor(const Touch& touch, View& hitView) const;
  void deliverToRecognizers(TrackedTouch& tracked, TouchPhase phase);
  void deliverToView(TrackedTouch& tracked, TouchPhase phase);
  static void decide(GestureRecognizer& recognizer);
  bool holdsEnd(const TrackedTouch& tracked) const;
  void settle();
  bool resolveWaiting();
  void flushDeferredEnds();
  void finishSequenceIfDone();
  static bool involves(const TrackedTouch& tracked, const GestureRecognizer& recognizer);

  Window& window_;
  std::map<int, TrackedTouch> touches_;
  std::vector<std::shared_ptr<GestureRecognizer>> participants_;
  bool dispatching_ = false;  // settling waits until the event is delivered
  bool settling_ = false;
  // For counting taps.
  Point lastTapLocation_;
  double lastTapTime_ = -1;
  int lastTapCount_ = 0;
};

}  // namespace kit
