#pragma once

namespace kit {
class Notification;
class View;
}  // namespace kit

// The detail screens' lists end where the keyboard begins: on a keyboard frame change, the list
// (top at the screen's top, a 50-point bar under it) is resized with the keyboard's animation.
void followKeyboard(kit::View& list, const kit::Notification& keyboardChange);
