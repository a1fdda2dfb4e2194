#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

enum class ControlEvent : unsigned {
  none = 0,
  touchDown = 1u << 0,
  touchDownRepeat = 1u << 1,
  touchDragInside = 1u << 2,
  touchDragOutside = 1u << 3,
  touchDragEnter = 1u << 4,
  touchDragExit = 1u << 5,
  touchUpInside = 1u << 6,
  touchUpOutside = 1u << 7,
  touchCancel = 1u << 8,
  valueChanged = 1u << 12,
  editingDidBegin = 1u << 16,
  editingChanged = 1u << 17,
  editingDidEnd = 1u << 18,
  editingDidEndOnExit = 1u << 19,
  allTouchEvents = 0x0FFFu,
  allEditingEvents = 0xF0000u,
  allEvents = 0xFFFFFFFFu,
};
constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
  return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool operator&(ControlEvent a, ControlEvent b) {
  return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

// States combine: a selected control may also be highlighted.
enum class ControlState : unsigned { normal = 0, highlighted = 1u << 0, disabled = 1u << 1, selected = 1u << 2 };
constexpr ControlState operator|(ControlState a, ControlState b) {
  return static_cast<ControlState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool operator&(ControlState a, ControlState b) {
  return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

enum class ContentHorizontalAlignment { center, left, right, fill };
enum class ContentVerticalAlignment { center, top, bottom, fill };

// A view that turns touches into events and sends each event to the actions registered for it,
// in the order they were added. A touch that ends within 70 points of the bounds counts as
// inside, as on the platform.
class Control : public View {
 public:
  using Action = std::function<void(Control&)>;

  Control();
  explicit Control(Rect frame);

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  ControlState state() const;
  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }

  ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
  ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
  void setContentVerticalAlignment(ContentVerticalAlignment alignment);

  // `owner` identifies the target for removeTarget.
  void addTarget(Action action, ControlEvent events, const void* owner = nullptr);
  // The target is held weakly: once it is gone its actions do nothing.
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*action)(), ControlEvent events) {
    std::weak_ptr<T> weak = target;
    addTarget(
        [weak, action](Control&) {
          if (auto t = weak.lock()) ((*t).*action)();
        },
        events, target.get());
  }
  // The sender is passed as the control's own type (Button&, Switch&...).
  template <class T, class Sender>
  void addTarget(const std::shared_ptr<T>& target, void (T::*action)(Sender&), ControlEvent events) {
    std::weak_ptr<T> weak = target;
    addTarget(
        [weak, action](Control& sender) {
          if (auto t = weak.lock()) ((*t).*action)(dynamic_cast<Sender&>(sender));
        },
        events, target.get());
  }
  void removeTarget(const void* owner, ControlEvent events = ControlEvent::allEvents);
  void removeAllTargets();
  // Runs the actions registered for any of `events`.
  void sendActions(ControlEvent events);

  std::shared_ptr<View> hitTest(Point point) override;
  bool preventsAncestorGesture(const GestureRecognizer& recognizer) const override;
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 protected:
  // Tracking hooks: begin answers whether to keep tracking the touch.
  virtual bool beginTracking(const Touch& touch);
  virtual bool continueTracking(const Touch& touch);
  virtual void endTracking(const Touch& touch);
  virtual void cancelTracking();
  virtual void stateChanged() { setNeedsDisplay(); }
  bool isWithinTouchSlop(Point pointInBounds) const;

 private:
  struct Target {
    Action action;
    ControlEvent events;
    const void* owner;
  };
  std::vector<Target> targets_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
  ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::center;
  ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::center;
};

}  // namespace kit
