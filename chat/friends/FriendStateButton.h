#pragma once

namespace kit {
class Button;
}

// The right-hand button of a request or search row in its states.
namespace FriendStateButton {

// "接受" or "添加": white on the green button image, touchable.
void showOffer(kit::Button& button, const char* title);
// "已添加" or "等待验证": light grey, no background, not touchable.
void showSettled(kit::Button& button, const char* title);

inline constexpr const char* added = "已添加";
inline constexpr const char* waiting = "等待验证";

}  // namespace FriendStateButton
