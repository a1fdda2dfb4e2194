#pragma once

#include <string>
#include <string_view>

namespace kit {

// Which keypad a text input asks for.
enum class KeyboardType {
  defaultType,
  asciiCapable,
  numbersAndPunctuation,
  url,
  numberPad,
  phonePad,
  emailAddress,
  decimalPad
};

// What the return key does, and so what it reads.
enum class ReturnKeyType { defaultType, go, next, search, send, done };

// The return key's title: "return", or the action ("Go", "Next", "Search", "Send", "Done").
std::string returnKeyTitle(ReturnKeyType type);

// `text` less the characters the keypad of `type` has no key for. The letter keyboards switch to
// any language and symbol page, so they keep everything.
std::string typableText(KeyboardType type, std::string_view text);

}  // namespace kit
