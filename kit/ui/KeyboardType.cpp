#include "kit/ui/KeyboardType.h"

#include "kit/ui/TextRange.h"

namespace kit {
namespace {

constexpr std::string_view digits = "0123456789";
// The phone pad's second page; its pause and wait keys are left out, as no field dials.
constexpr std::string_view phoneCharacters = "0123456789+*#";
constexpr std::string_view decimalCharacters = "0123456789.";
// The number and symbol pages of the keyboard, without the key back to the letters.
constexpr std::string_view numberPageCharacters =
    "0123456789 -/:;()$&@\".,?!'[]{}#%^*+=_\\|~<>\u20ac\u00a3\u00a5\u2022";

// The characters a keypad types; empty for the letter keyboards, which type them all.
std::string_view keypadCharacters(KeyboardType type) {
  switch (type) {
    case KeyboardType::numberPad: return digits;
    case KeyboardType::phonePad: return phoneCharacters;
    case KeyboardType::decimalPad: return decimalCharacters;
    case KeyboardType::numbersAndPunctuation: return numberPageCharacters;
    case KeyboardType::defaultType:
    case KeyboardType::asciiCapable:
    case KeyboardType::url:
    case KeyboardType::emailAddress: return {};
  }
  return {};
}

// Whether `character`, one whole code point, is one of `characters`' code points.
bool isOneOf(std::string_view character, std::string_view characters) {
  for (std::size_t offset = 0; offset < characters.size();) {
    const std::size_t length = codePointLength(characters, offset);
    if (characters.substr(offset, length) == character) return true;
    offset += length;
  }
  return false;
}

}  // namespace

std::string returnKeyTitle(ReturnKeyType type) {
  switch (type) {
    case ReturnKeyType::defaultType: return "return";
    case ReturnKeyType::go: return "Go";
    case ReturnKeyType::next: return "Next";
    case ReturnKeyType::search: return "Search";
    case ReturnKeyType::send: return "Send";
    case ReturnKeyType::done: return "Done";
  }
  return "return";
}

std::string typableText(KeyboardType type, std::string_view text) {
  const std::string_view keys = keypadCharacters(type);
  if (keys.empty()) return std::string(text);
  std::string typable;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t length = codePointLength(text, offset);
    const std::string_view character = text.substr(offset, length);
    if (isOneOf(character, keys)) typable += character;
    offset += length;
  }
  return typable;
}

}  // namespace kit
