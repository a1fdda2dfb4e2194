#pragma once

#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "kit/ui/KeyboardType.h"

namespace kit {

// What a key of the on-screen keyboard shows.
enum class KeyboardKeyFace { letter, shift, backspace, modeChange, space, returnKey };

struct KeyboardKey {
  KeyboardKeyFace face;
  std::string label;  // the character or the key's name; empty for the keys that show a symbol
  Rect frame;         // in the keys' area, whose top is the keyboard's top below any accessory
};

// The platform's keypad of `type` for a given width. The letter keyboard: three rows of letters,
// shift and backspace either side of the third, and the mode change, space and return keys along
// the bottom. The number, phone and decimal pads: digits on a three by four grid with backspace
// at the bottom right and the pad's own key ("+*#", ".") at the bottom left. The numbers and
// punctuation keyboard: the letter keyboard's number page.
std::vector<KeyboardKey> keyboardKeys(double width, KeyboardType type = KeyboardType::defaultType);

// Keys that do something rather than type a character sit on a darker grey.
bool isFunctionKey(KeyboardKeyFace face);

}  // namespace kit
