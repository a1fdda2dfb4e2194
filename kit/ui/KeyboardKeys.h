#pragma once

#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"

namespace kit {

// What a key of the on-screen keyboard shows.
enum class KeyboardKeyFace { letter, shift, backspace, modeChange, space, returnKey };

struct KeyboardKey {
  KeyboardKeyFace face;
  std::string label;  // the letter or the key's name; empty for the keys that show a symbol
  Rect frame;         // in the keys' area, whose top is the keyboard's top below any accessory
};

// The platform's letter keyboard for a given width: three rows of letters, shift and backspace
// either side of the third, and the mode change, space and return keys along the bottom.
std::vector<KeyboardKey> keyboardKeys(double width);

// Keys that do something rather than type a character sit on a darker grey.
bool isFunctionKey(KeyboardKeyFace face);

}  // namespace kit
