#include "kit/ui/Control.h"

#include <algorithm>

#include "kit/ui/TapGestureRecognizer.h"

namespace kit {
namespace {

constexpr double touchSlop = 70;

}  // namespace

Control::Control() : Control(Rect{}) {}

Control::Control(Rect frame) : View(frame) {}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) highlighted_ = false;
  stateChanged();
}

void Control::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  stateChanged();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  stateChanged();
}

ControlState Control::state() const {
  unsigned state = 0;
  if (highlighted_) state |= static_cast<unsigned>(ControlState::highlighted);
  if (!enabled_) state |= static_cast<unsigned>(ControlState::disabled);
  if (selected_) state |= static_cast<unsigned>(ControlState::selected);
  return static_cast<ControlState>(state);
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
  horizontalAlignment_ = alignment;
  setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
  verticalAlignment_ = alignment;
  setNeedsLayout();
}

void Control::addTarget(Action action, ControlEvent events, const void* owner) {
  targets_.push_back({std::move(action), events, owner});
}

void Control::removeTarget(const void* owner, ControlEvent events) {
  for (Target& target : targets_) {
    if (target.owner == owner)
      target.events = static_cast<ControlEvent>(static_cast<unsigned>(target.events) & ~static_cast<unsigned>(events));
  }
  std::erase_if(targets_, [](const Target& t) { return t.events == ControlEvent::none; });
}

void Control::removeAllTargets() { targets_.clear(); }

void Control::sendActions(ControlEvent events) {
  auto keepAlive = weak_from_this().lock();
  // By index, on copies: an action may add or remove targets.
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    if (!(targets_[i].events & events)) continue;
    auto action = targets_[i].action;
    action(*this);
  }
}

std::shared_ptr<View> Control::hitTest(Point point) {
  // A disabled control lets touches through to what is behind it.
  return enabled_ ? View::hitTest(point) : nullptr;
}

bool Control::preventsAncestorGesture(const GestureRecognizer& recognizer) const {
  auto* tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer);
  return tap && tap->numberOfTapsRequired() == 1;
}

bool Control::isWithinTouchSlop(Point point) const { return bounds().insetBy(-touchSlop, -touchSlop).contains(point); }

bool Control::beginTracking(const Touch&) { return true; }
bool Control::continueTracking(const Touch&) { return true; }
void Control::endTracking(const Touch&) {}
void Control::cancelTracking() {}

void Control::touchesBegan(const Touches& touches) {
  if (!enabled_) return;
  const Touch& touch = touches.front();
  tracking_ = beginTracking(touch);
  touchInside_ = true;
  setHighlighted(true);
  sendActions(touch.tapCount > 1 ? ControlEvent::touchDown | ControlEvent::touchDownRepeat : ControlEvent::touchDown);
}

void Control::touchesMoved(const Touches& touches) {
  if (!tracking_) return;
  const Touch& touch = touches.front();
  bool inside = isWithinTouchSlop(touch.locationInView(this));
  ControlEvent events = inside ? ControlEvent::touchDragInside : ControlEvent::touchDragOutside;
  if (inside != touchInside_) events = events | (inside ? ControlEvent::touchDragEnter : ControlEvent::touchDragExit);
  touchInside_ = inside;
  setHighlighted(inside);
  tracking_ = continueTracking(touch);
  sendActions(events);
}

void Control::touchesEnded(const Touches& touches) {
  if (!enabled_) return;
  const Touch& touch = touches.front();
  bool inside = isWithinTouchSlop(touch.locationInView(this));
  bool wasTracking = tracking_;
  tracking_ = false;
  touchInside_ = inside;
  setHighlighted(false);
  if (wasTracking) endTracking(touch);
  sendActions(inside ? ControlEvent::touchUpInside : ControlEvent::touchUpOutside);
}

void Control::touchesCancelled(const Touches&) {
  tracking_ = false;
  setHighlighted(false);
  cancelTracking();
  sendActions(ControlEvent::touchCancel);
}

}  // namespace kit
