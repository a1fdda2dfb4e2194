#pragma once

#include "kit/foundation/Value.h"
#include "kit/gfx/Geometry.h"

namespace kit {

// Posted by the window when the keyboard area shows, hides or moves. userInfo holds the begin
// and end frames in window points as {"x","y","width","height"}, the duration in seconds and
// the curve (7, the platform's keyboard curve).
inline constexpr const char* KeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* KeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* KeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* KeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* KeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* KeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";

inline constexpr const char* KeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* KeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* KeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* KeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

// The keys' area, below any accessory.
inline constexpr double keyboardKeysHeight = 216;
inline constexpr double keyboardAnimationDuration = 0.25;
inline constexpr int keyboardAnimationCurve = 7;

// A rectangle as the keyboard notifications carry it, and back (zero for a malformed value).
Value valueFromRect(const Rect& rect);
Rect rectFromValue(const Value& value);

}  // namespace kit
