#include "kit/ui/KeyboardKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "kit/ui/Keyboard.h"
#include "kit/ui/TextRange.h"

namespace kit {
namespace {

constexpr std::string_view letterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr std::string_view capitalRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr std::string_view numberPageRows[] = {"1234567890", "-/:;()$&@\""};
constexpr std::string_view symbolPageRows[] = {"[]{}#%^*+=", "_\\|~<>\u20ac\u00a3\u00a5\u2022"};
constexpr std::string_view numberPageThirdRow = ".,?!'";
constexpr double rowHeight = 54;
constexpr double keyHeight = 42;
constexpr double keyGap = 6;
constexpr double topMargin = 6;
constexpr double shiftWidthInKeys = 1.35;
constexpr double bottomKeyWidthInKeys = 2.5;
constexpr int padColumns = 3;
constexpr int padRows = 4;
// A touch this far outside every key presses none.
constexpr double nearKeyDistance = keyGap;

// One key per character (code point), centred as a row of keys `keyWidth` wide.
void addRow(std::vector<KeyboardKey>& keys, std::string_view characters, double width, double keyWidth, double y) {
  const auto count = static_cast<double>(codePointCount(characters));
  double x = (width - (count * keyWidth + (count - 1) * keyGap)) / 2;
  for (std::size_t offset = 0; offset < characters.size();) {
    const std::size_t length = codePointLength(characters, offset);
    keys.push_back(
        {KeyboardKeyFace::letter, std::string(characters.substr(offset, length)), {x, y, keyWidth, keyHeight}});
    offset += length;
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

// The mode change key to letters (if the keypad has letters), space and return along the bottom.
void addBottomRow(std::vector<KeyboardKey>& keys, std::optional<KeyboardKey> modeChange, ReturnKeyType returnKey,
                  double width) {
  const double sideWidth = typingKeyWidth(width) * bottomKeyWidthInKeys;
  const double y = topMargin + 3 * rowHeight;
  double spaceLeft = keyGap;
  if (modeChange) {
    modeChange->frame = {keyGap, y, sideWidth, keyHeight};
    keys.push_back(std::move(*modeChange));
    spaceLeft += sideWidth + keyGap;
  }
  const double returnLeft = width - keyGap - sideWidth;
  keys.push_back({KeyboardKeyFace::space, "space", {spaceLeft, y, returnLeft - keyGap - spaceLeft, keyHeight}});
  keys.push_back({KeyboardKeyFace::returnKey, returnKeyTitle(returnKey), {returnLeft, y, sideWidth, keyHeight}});
}

std::vector<KeyboardKey> letterKeys(double width, bool capitals, ReturnKeyType returnKey) {
  std::vector<KeyboardKey> keys;
  for (int row = 0; row < 3; ++row) {
    addRow(keys, capitals ? capitalRows[row] : letterRows[row], width, typingKeyWidth(width),
           topMargin + row * rowHeight);
  }
  const KeyboardPage shifted = capitals ? KeyboardPage::letters : KeyboardPage::capitals;
  addThirdRowEnds(keys, {KeyboardKeyFace::shift, {}, {}, shifted}, width);
  addBottomRow(keys, KeyboardKey{KeyboardKeyFace::modeChange, "123", {}, KeyboardPage::numbers}, returnKey, width);
  return keys;
}

// The number page (digits and punctuation) or the symbol page, which share the third row.
std::vector<KeyboardKey> numberPageKeys(double width, bool symbols, bool hasLetters, ReturnKeyType returnKey) {
  std::vector<KeyboardKey> keys;
  for (int row = 0; row < 2; ++row) {
    addRow(keys, symbols ? symbolPageRows[row] : numberPageRows[row], width, typingKeyWidth(width),
           topMargin + row * rowHeight);
  }
  // Five wider keys fill the room between the other page's key and backspace.
  const double ends = typingKeyWidth(width) * shiftWidthInKeys + keyGap / 2;
  const double room = width - 2 * ends - 2 * keyGap;
  const auto count = static_cast<double>(numberPageThirdRow.size());
  addRow(keys, numberPageThirdRow, width, (room - (count - 1) * keyGap) / count, topMargin + 2 * rowHeight);
  const KeyboardKey otherPage = symbols ? KeyboardKey{KeyboardKeyFace::modeChange, "123", {}, KeyboardPage::numbers}
                                        : KeyboardKey{KeyboardKeyFace::modeChange, "#+=", {}, KeyboardPage::symbols};
  addThirdRowEnds(keys, otherPage, width);
  std::optional<KeyboardKey> toLetters;
  if (hasLetters) toLetters = KeyboardKey{KeyboardKeyFace::modeChange, "ABC", {}, KeyboardPage::letters};
  addBottomRow(keys, std::move(toLetters), returnKey, width);
  return keys;
}

// The digit pads' grid: `keyAtCell` gives the key of a row and column, if it has one.
template <class KeyAtCell>
std::vector<KeyboardKey> padKeys(double width, KeyAtCell keyAtCell) {
  const double padRowHeight = (keyboardKeysHeight - topMargin) / padRows;
  const double padKeyHeight = padRowHeight - keyGap;
  const double keyWidth = (width - keyGap * (padColumns + 1)) / padColumns;
  std::vector<KeyboardKey> keys;
  for (int row = 0; row < padRows; ++row) {
    for (int column = 0; column < padColumns; ++column) {
      std::optional<KeyboardKey> key = keyAtCell(row, column);
      if (!key) continue;
      key->frame = {keyGap + column * (keyWidth + keyGap), topMargin + row * padRowHeight, keyWidth, padKeyHeight};
      keys.push_back(std::move(*key));
    }
  }
  return keys;
}

KeyboardKey character(std::string text) { return {KeyboardKeyFace::letter, std::move(text), {}}; }

// Digits 1 to 9 above `extra` (the key left of 0, if the pad has one), 0 and backspace.
std::vector<KeyboardKey> digitKeys(double width, std::optional<KeyboardKey> extra) {
  return padKeys(width, [&](int row, int column) -> std::optional<KeyboardKey> {
    if (row < padRows - 1) return character(std::to_string(row * padColumns + column + 1));
    if (column == 0) return extra;
    if (column == 1) return character("0");
    return KeyboardKey{KeyboardKeyFace::backspace, {}, {}};
  });
}

// The phone pad's second page: "*" and "#" either side of the third row, "+" where 0 was.
std::vector<KeyboardKey> phoneSymbolKeys(double width) {
  return padKeys(width, [](int row, int column) -> std::optional<KeyboardKey> {
    if (row == padRows - 2 && column != 1) return character(column == 0 ? "*" : "#");
    if (row < padRows - 1) return std::nullopt;
    if (column == 0) return KeyboardKey{KeyboardKeyFace::modeChange, "123", {}, KeyboardPage::digits};
    if (column == 1) return character("+");
    return KeyboardKey{KeyboardKeyFace::backspace, {}, {}};
  });
}

std::vector<KeyboardKey> digitPageKeys(double width, KeyboardType type) {
  switch (type) {
    case KeyboardType::phonePad:
      return digitKeys(width, KeyboardKey{KeyboardKeyFace::modeChange, "+*#", {}, KeyboardPage::phoneSymbols});
    case KeyboardType::decimalPad: return digitKeys(width, character("."));
    default: return digitKeys(width, std::nullopt);
  }
}

bool isDigitPad(KeyboardType type) {
  return type == KeyboardType::numberPad || type == KeyboardType::phonePad || type == KeyboardType::decimalPad;
}

// The distance from `point` to the nearest point of `rect` (0 inside it).
double distanceTo(Rect rect, Point point) {
  const double dx = std::max({rect.minX() - point.x, 0.0, point.x - rect.maxX()});
  const double dy = std::max({rect.minY() - point.y, 0.0, point.y - rect.maxY()});
  return std::hypot(dx, dy);
}

}  // namespace

KeyboardPage firstPage(KeyboardType type) {
  if (isDigitPad(type)) return KeyboardPage::digits;
  if (type == KeyboardType::numbersAndPunctuation) return KeyboardPage::numbers;
  return KeyboardPage::letters;
}

std::vector<KeyboardKey> keyboardKeys(double width, KeyboardType type, KeyboardPage page, ReturnKeyType returnKey) {
  if (isDigitPad(type)) {
    return type == KeyboardType::phonePad && page == KeyboardPage::phoneSymbols ? phoneSymbolKeys(width)
                                                                                : digitPageKeys(width, type);
  }
  const bool hasLetters = type != KeyboardType::numbersAndPunctuation;
  switch (page) {
    case KeyboardPage::letters:
    case KeyboardPage::capitals:
      if (hasLetters) return letterKeys(width, page == KeyboardPage::capitals, returnKey);
      break;
    case KeyboardPage::numbers: return numberPageKeys(width, false, hasLetters, returnKey);
    case KeyboardPage::symbols: return numberPageKeys(width, true, hasLetters, returnKey);
    case KeyboardPage::digits:
    case KeyboardPage::phoneSymbols: break;
  }
  // A page the keypad does not have opens its first page instead.
  return keyboardKeys(width, type, firstPage(type), returnKey);
}

std::vector<KeyboardKey> keyboardKeys(double width, KeyboardType type) {
  return keyboardKeys(width, type, firstPage(type), ReturnKeyType::defaultType);
}

const KeyboardKey* keyAt(const std::vector<KeyboardKey>& keys, Point point) {
  const KeyboardKey* nearest = nullptr;
  double nearestDistance = std::numeric_limits<double>::infinity();
  for (const auto& key : keys) {
    const double distance = distanceTo(key.frame, point);
    if (distance < nearestDistance) nearest = &key, nearestDistance = distance;
  }
  return nearestDistance <= nearKeyDistance ? nearest : nullptr;
}

std::string keyName(const KeyboardKey& key) {
  if (!key.label.empty()) return key.label;
  return key.face == KeyboardKeyFace::shift ? "shift" : "delete";
}

bool isFunctionKey(KeyboardKeyFace face) { return face != KeyboardKeyFace::letter && face != KeyboardKeyFace::space; }

}  // namespace kit
