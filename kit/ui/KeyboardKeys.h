#pragma once

#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "kit/ui/KeyboardType.h"

namespace kit {

// What a key of the on-screen keyboard shows.
enum class KeyboardKeyFace { letter, shift, backspace, modeChange, space, returnKey };

// The pages of the keypads: the letter keyboard's letters (shift shows the capitals), its number
// and symbol pages, the digit pads and the phone pad's "+*#" page.
enum class KeyboardPage { letters, capitals, numbers, symbols, digits, phoneSymbols };

struct KeyboardKey {
  KeyboardKeyFace face;
  std::string label;                          // the character or the key's name; empty for the keys that show a symbol
  Rect frame;                                 // in the keys' area, whose top is the keyboard's top below any accessory
  KeyboardPage page = KeyboardPage::letters;  // where shift and a mode change key go
};

// The page a keypad opens on: the lower-case letters, the number page or the digits.
KeyboardPage firstPage(KeyboardType type);

// The platform's keypad of `type` for a given width, on `page`. The letter keyboard: three rows
// of letters, shift and backspace either side of the third, and the mode change, space and return
// keys along the bottom; its number and symbol pages have the same frame. The number, phone and
// decimal pads: digits on a three by four grid with backspace at the bottom right and the pad's
// own key ("+*#", ".") at the bottom left; the phone pad's second page holds "*", "+" and "#" where
// the platform has them. The numbers and punctuation keyboard: the letter keyboard's number and
// symbol pages, without a way to letters it cannot type.
std::vector<KeyboardKey> keyboardKeys(double width, KeyboardType type, KeyboardPage page, ReturnKeyType returnKey);
// The first page, with the plain return key.
std::vector<KeyboardKey> keyboardKeys(double width, KeyboardType type = KeyboardType::defaultType);

// The key a touch at `point` (in the keys' area) presses: the one under it, or the nearest one
// when it falls in the gap between keys; nullptr when no key is near.
const KeyboardKey* keyAt(const std::vector<KeyboardKey>& keys, Point point);

// What a person calls the key: its label, or "shift" and "delete" for the keys that show a symbol.
std::string keyName(const KeyboardKey& key);

// Keys that do something rather than type a character sit on a darker grey.
bool isFunctionKey(KeyboardKeyFace face);

}  // namespace kit
