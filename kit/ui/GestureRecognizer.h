#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/DragAxis.h"
#include "kit/ui/Touch.h"

namespace kit {

class GestureRecognizer;
class TouchDispatcher;
class View;

enum class GestureRecognizerState { possible, began, changed, ended, cancelled, failed, recognized = ended };

// Every method has the platform's default.
class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer);
  // Whether the recognizer should see a touch that began.
  virtual bool gestureRecognizer(GestureRecognizer& recognizer, const Touch& touch);
  virtual bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer& recognizer,
                                                                                   GestureRecognizer& other);
  virtual bool gestureRecognizerShouldRequireFailureOfGestureRecognizer(GestureRecognizer& recognizer,
                                                                        GestureRecognizer& other);
  virtual bool gestureRecognizerShouldBeRequiredToFailByGestureRecognizer(GestureRecognizer& recognizer,
                                                                          GestureRecognizer& other);
};

// Turns the touches of a view (and its subviews) into a gesture. Subclasses read touches and set
// the state; the base decides, with the window's other recognizers, whether the gesture may
// begin: the delegate's consent, recognizers it must wait to fail, and exclusion of the others
// unless both may recognize together. The actions run on every change of a recognized gesture.
// By default a recognized gesture cancels the touches of the view they hit, and touches that end
// reach the view only once the recognizers have decided.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer&)>;

  GestureRecognizer();
  explicit GestureRecognizer(Action action);
  virtual ~GestureRecognizer();
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  void addTarget(Action action, const void* owner = nullptr);
  // The target is held weakly; the sender comes as the recognizer's own type.
  template <class T, class Sender>
  void addTarget(const std::shared_ptr<T>& target, void (T::*action)(Sender&)) {
    std::weak_ptr<T> weak = target;
    addTarget(
        [weak, action](GestureRecognizer& sender) {
          if (auto t = weak.lock()) ((*t).*action)(dynamic_cast<Sender&>(sender));
        },
        target.get());
  }
  void removeTarget(const void* owner);

  GestureRecognizerState state() const { return state_; }
  // The view it is attached to; nullptr once removed.
  View* view() const { return view_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
  bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
  void setDelaysTouchesEnded(bool delays) { delaysTouchesEnded_ = delays; }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }

  // This recognizer recognizes only once `other` has failed.
  void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

  // Where the gesture is: the touches' centroid, or where the last one was.
  Point locationInView(const View* view) const;
  int numberOfTouches() const { return static_cast<int>(touches_.size()); }

 protected:
  // What subclasses implement: read the touches, call setState.
  virtual void touchesBegan(const Touches& touches) { (void)touches; }
  virtual void touchesMoved(const Touches& touches) { (void)touches; }
  virtual void touchesEnded(const Touches& touches) { (void)touches; }
  virtual void touchesCancelled(const Touches& touches);
  // Back to possible for the next gesture: drop timers and counts.
  virtual void reset() {}

  void setState(GestureRecognizerState state);
  const Touches& activeTouches() const { return touches_; }
  // Whether a drag along `axis` is a gesture of this kind; a drag that starts over a view which
  // cannot follow it belongs to the nearest enclosing recognizer that can.
  virtual bool followsDragsAlong(DragAxis axis) const {
    (void)axis;
    return false;
  }
  // Whether a recognizer of an enclosing view, still undecided on these touches, follows drags
  // along `axis`.
  bool enclosingRecognizerFollows(DragAxis axis) const;

 private:
  friend class TouchDispatcher;
  friend class View;

  struct Target {
    Action action;
    const void* owner;
  };

  bool requiresFailureOf(GestureRecognizer& other);
  bool canRecognizeWith(GestureRecognizer& other);
  bool isWaiting() const { return pendingState_ != GestureRecognizerState::possible; }
  bool isActive() const;
  bool isDecided() const;
  void enter(GestureRecognizerState state);
  void sendActions();
  void deliver(TouchPhase phase, const Touches& touches);
  void resetForNextGesture();

  View* view_ = nullptr;                   // cleared by the view when it lets go
  TouchDispatcher* dispatcher_ = nullptr;  // set while taking part in a touch sequence
  std::vector<Target> targets_;
  std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  GestureRecognizerState state_ = GestureRecognizerState::possible;
  // What it wants to become once the recognizers it waits for have failed.
  GestureRecognizerState pendingState_ = GestureRecognizerState::possible;
  Touches touches_;
  Point lastLocation_;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  bool delaysTouchesEnded_ = true;
};

}  // namespace kit
