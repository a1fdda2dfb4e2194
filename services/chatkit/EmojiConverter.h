#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

namespace services {

// Turns the chat kit's bracketed emoji codes into emoji characters and back, by the one emoji
// table. Text that is no code of the table ("[abc]", a lone "[") passes through unchanged.
class EmojiConverter {
 public:
  static std::string codesToEmoji(std::string_view text);
  // A stored value: text is converted, anything else (empty, null, a number) gives "".
  static std::string codesToEmojiOrEmpty(const kit::Value& value);
  static std::string emojiToCodes(std::string_view text);

  // Bytes that deleting one character backwards removes from the end of `text`: a whole emoji
  // of the table, else one code point (a stray byte of broken UTF-8 counts alone).
  static std::size_t lastCharacterLength(std::string_view text);

 private:
  EmojiConverter() = delete;
};

}  // namespace services
