#include "feeds/KeyboardFollower.h"

#include <memory>

#include "core/text/ObjectForKey.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/View.h"

void followKeyboard(kit::View& list, const kit::Notification& keyboardChange) {
  const kit::Value& info = keyboardChange.userInfo;
  const kit::Rect keyboard = kit::rectFromValue(objectForKey(info, kit::KeyboardFrameEndUserInfoKey));
  const double duration = objectForKey(info, kit::KeyboardAnimationDurationUserInfoKey).is_number()
                              ? info[kit::KeyboardAnimationDurationUserInfoKey].get<double>()
                              : kit::keyboardAnimationDuration;
  const double screenHeight = kit::Device::screenHeight();
  const double height = (screenHeight - 64 - 50) - (screenHeight - keyboard.y());
  auto target = std::static_pointer_cast<kit::View>(list.shared_from_this());
  kit::animate(duration, [target, height] {
    kit::Rect frame = target->frame();
    frame.size.height = height;
    target->setFrame(frame);
  });
}
