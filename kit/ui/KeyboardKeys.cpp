#include "kit/ui/KeyboardKeys.h"

#include <optional>
#include <string_view>

#include "kit/ui/Keyboard.h"

namespace kit {
namespace {

constexpr std::string_view letterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr std::string_view numberPageRows[] = {"1234567890", "-/:;()$&@\""};
constexpr std::string_view numberPageThirdRow = ".,?!'";
constexpr double rowHeight = 54;
constexpr double keyHeight = 42;
constexpr double keyGap = 6;
constexpr double topMargin = 6;
constexpr double shiftWidthInKeys = 1.35;
constexpr double bottomKeyWidthInKeys = 2.5;
constexpr int padColumns = 3;
constexpr int padRows = 4;

// One key per character, centred as a row of keys `keyWidth` wide.
void addRow(std::vector<KeyboardKey>& keys, std::string_view characters, double width, double keyWidth, double y) {
  const auto count = static_cast<double>(characters.size());
  double x = (width - (count * keyWidth + (count - 1) * keyGap)) / 2;
  for (char character : characters) {
    keys.push_back({KeyboardKeyFace::letter, std::string(1, character), {x, y, keyWidth, keyHeight}});
    x += keyWidth + keyGap;
  }
}

// Ten keys and their gaps span the top row, a half gap in from each edge.
double typingKeyWidth(double width) { return (width - keyGap * 11) / 10; }

// Shift (or the symbol page's key) and backspace either side of the third row.
void addThirdRowEnds(std::vector<KeyboardKey>& keys, KeyboardKey left, double width) {
  const double shiftWidth = typingKeyWidth(width) * shiftWidthInKeys;
  const double y = topMargin + 2 * rowHeight;
  left.frame = {keyGap / 2, y, shiftWidth, keyHeight};
  keys.push_back(std::move(left));
  keys.push_back({KeyboardKeyFace::backspace, {}, {width - keyGap / 2 - shiftWidth, y, shiftWidth, keyHeight}});
}

// The mode change, space and return keys along the bottom.
void addBottomRow(std::vector<KeyboardKey>& keys, std::string modeChange, double width) {
  const double sideWidth = typingKeyWidth(width) * bottomKeyWidthInKeys;
  const double spaceWidth = width - 2 * sideWidth - 4 * keyGap;
  const double y = topMargin + 3 * rowHeight;
  keys.push_back({KeyboardKeyFace::modeChange, std::move(modeChange), {keyGap, y, sideWidth, keyHeight}});
  keys.push_back({KeyboardKeyFace::space, "space", {keyGap * 2 + sideWidth, y, spaceWidth, keyHeight}});
  keys.push_back({KeyboardKeyFace::returnKey, "return", {width - keyGap - sideWidth, y, sideWidth, keyHeight}});
}

std::vector<KeyboardKey> letterKeys(double width) {
  std::vector<KeyboardKey> keys;
  for (int row = 0; row < 3; ++row) {
    addRow(keys, letterRows[row], width, typingKeyWidth(width), topMargin + row * rowHeight);
  }
  addThirdRowEnds(keys, {KeyboardKeyFace::shift, {}, {}}, width);
  addBottomRow(keys, "123", width);
  return keys;
}

std::vector<KeyboardKey> numberPageKeys(double width) {
  std::vector<KeyboardKey> keys;
  for (int row = 0; row < 2; ++row) {
    addRow(keys, numberPageRows[row], width, typingKeyWidth(width), topMargin + row * rowHeight);
  }
  // Five wider keys fill the room between the symbol page's key and backspace.
  const double ends = typingKeyWidth(width) * shiftWidthInKeys + keyGap / 2;
  const double room = width - 2 * ends - 2 * keyGap;
  const auto count = static_cast<double>(numberPageThirdRow.size());
  addRow(keys, numberPageThirdRow, width, (room - (count - 1) * keyGap) / count, topMargin + 2 * rowHeight);
  addThirdRowEnds(keys, {KeyboardKeyFace::modeChange, "#+=", {}}, width);
  addBottomRow(keys, "ABC", width);
  return keys;
}

// The digits pads; `extra` is the key left of 0, if the pad has one.
std::vector<KeyboardKey> padKeys(double width, std::optional<KeyboardKey> extra) {
  const double padRowHeight = (keyboardKeysHeight - topMargin) / padRows;
  const double padKeyHeight = padRowHeight - keyGap;
  const double keyWidth = (width - keyGap * (padColumns + 1)) / padColumns;
  auto frameAt = [&](int row, int column) {
    return Rect{keyGap + column * (keyWidth + keyGap), topMargin + row * padRowHeight, keyWidth, padKeyHeight};
  };
  std::vector<KeyboardKey> keys;
  for (int digit = 1; digit <= 9; ++digit) {
    keys.push_back({KeyboardKeyFace::letter, std::to_string(digit), frameAt((digit - 1) / 3, (digit - 1) % 3)});
  }
  const int lastRow = padRows - 1;
  if (extra) {
    extra->frame = frameAt(lastRow, 0);
    keys.push_back(std::move(*extra));
  }
  keys.push_back({KeyboardKeyFace::letter, "0", frameAt(lastRow, 1)});
  keys.push_back({KeyboardKeyFace::backspace, {}, frameAt(lastRow, 2)});
  return keys;
}

}  // namespace

std::vector<KeyboardKey> keyboardKeys(double width, KeyboardType type) {
  switch (type) {
    case KeyboardType::numberPad: return padKeys(width, std::nullopt);
    case KeyboardType::phonePad: return padKeys(width, KeyboardKey{KeyboardKeyFace::modeChange, "+*#", {}});
    case KeyboardType::decimalPad: return padKeys(width, KeyboardKey{KeyboardKeyFace::letter, ".", {}});
    case KeyboardType::numbersAndPunctuation: return numberPageKeys(width);
    case KeyboardType::defaultType:
    case KeyboardType::asciiCapable:
    case KeyboardType::url:
    case KeyboardType::emailAddress: return letterKeys(width);
  }
  return letterKeys(width);
}

bool isFunctionKey(KeyboardKeyFace face) { return face != KeyboardKeyFace::letter && face != KeyboardKeyFace::space; }

}  // namespace kit
