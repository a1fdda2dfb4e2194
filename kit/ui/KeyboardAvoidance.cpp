#include "kit/ui/KeyboardAvoidance.h"

#include <algorithm>

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/Window.h"

namespace kit {

KeyboardAvoidance::KeyboardAvoidance(const std::shared_ptr<ScrollView>& scrollView)
    : scrollView_(scrollView), fullHeight_(scrollView->bounds().height()) {
  NotificationCenter::defaultCenter().addObserver(this, KeyboardWillChangeFrameNotification,
                                                  [this](const Notification& n) { keyboardWillChangeFrame(n); });
}

KeyboardAvoidance::~KeyboardAvoidance() { NotificationCenter::defaultCenter().removeObserver(this); }

void KeyboardAvoidance::keyboardWillChangeFrame(const Notification& notification) {
  const auto scrollView = scrollView_.lock();
  if (!scrollView || !scrollView->window()) return;
  const double keyboardTop = rectFromValue(notification.userInfo[KeyboardFrameEndUserInfoKey]).y();
  const double top = scrollView->convertRectToView(scrollView->bounds(), nullptr).y();
  const double height = std::clamp(keyboardTop - top, 0.0, fullHeight_);
  const double duration = notification.userInfo.value(KeyboardAnimationDurationUserInfoKey, keyboardAnimationDuration);

  Rect frame = scrollView->frame();
  frame.size.height = height;
  animate(duration, [&] { scrollView->setFrame(frame); });

  const auto responder = scrollView->window()->firstResponder();
  if (responder && height < fullHeight_ && responder->isDescendantOf(scrollView.get()))
    scrollView->scrollRectToVisible(responder->convertRectToView(responder->bounds(), scrollView.get()), true);
}

}  // namespace kit
