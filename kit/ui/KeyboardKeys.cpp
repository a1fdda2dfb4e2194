#include "kit/ui/KeyboardKeys.h"

#include <string_view>

namespace kit {
namespace {

constexpr std::string_view letterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr double rowHeight = 54;
constexpr double keyHeight = 42;
constexpr double keyGap = 6;
constexpr double topMargin = 6;
constexpr double shiftWidthInKeys = 1.35;
constexpr double bottomKeyWidthInKeys = 2.5;

}  // namespace

std::vector<KeyboardKey> keyboardKeys(double width) {
  // Ten keys and their gaps span the top row, a half gap in from each edge.
  const double keyWidth = (width - keyGap * 11) / 10;
  std::vector<KeyboardKey> keys;
  double y = topMargin;
  for (std::string_view letters : letterRows) {
    const auto count = static_cast<double>(letters.size());
    double x = (width - (count * keyWidth + (count - 1) * keyGap)) / 2;
    for (char letter : letters) {
      keys.push_back({KeyboardKeyFace::letter, std::string(1, letter), {x, y, keyWidth, keyHeight}});
      x += keyWidth + keyGap;
    }
    y += rowHeight;
  }
  const double shiftWidth = keyWidth * shiftWidthInKeys;
  const double thirdRow = topMargin + 2 * rowHeight;
  keys.push_back({KeyboardKeyFace::shift, {}, {keyGap / 2, thirdRow, shiftWidth, keyHeight}});
  keys.push_back({KeyboardKeyFace::backspace, {}, {width - keyGap / 2 - shiftWidth, thirdRow, shiftWidth, keyHeight}});

  const double sideWidth = keyWidth * bottomKeyWidthInKeys;
  const double spaceWidth = width - 2 * sideWidth - 4 * keyGap;
  keys.push_back({KeyboardKeyFace::modeChange, "123", {keyGap, y, sideWidth, keyHeight}});
  keys.push_back({KeyboardKeyFace::space, "space", {keyGap * 2 + sideWidth, y, spaceWidth, keyHeight}});
  keys.push_back({KeyboardKeyFace::returnKey, "return", {width - keyGap - sideWidth, y, sideWidth, keyHeight}});
  return keys;
}

bool isFunctionKey(KeyboardKeyFace face) { return face != KeyboardKeyFace::letter && face != KeyboardKeyFace::space; }

}  // namespace kit
