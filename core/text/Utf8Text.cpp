/*
 * Walks UTF-8 texts one code point at a time through decode(), which every public method shares.
 * It gives the code point and its byte count, or size 0 for bytes that do not form a valid
 * sequence. Validity stops at the first such byte, the two lengths step over it as one, and
 * trimming stops at it.
 */
#include "core/text/Utf8Text.h"

#include <cstdint>

namespace {

struct Decoded {
  char32_t codePoint;
  std::size_t size;  // 0 when the bytes are not a valid sequence
};

// Needs `at` below the text's size. Overlong forms, surrogates, values past U+10FFFF and sequences
// cut short by the end all fail; C0 80, for example, decodes below 0x80 and is refused.
Decoded decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  std::size_t size = 0;
  char32_t codePoint = 0;
  char32_t smallest = 0;
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    size = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    size = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    size = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return {0, 0};
  }
  if (at + size > text.size()) return {0, 0};
  for (std::size_t i = 1; i < size; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) return {0, 0};
  return {codePoint, size};
}

bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool Utf8Text::isValid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = decode(text, at);
    if (decoded.size == 0) return false;
    at += decoded.size;
  }
  return true;
}

std::size_t Utf8Text::length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const Decoded decoded = decode(text, at);
    at += decoded.size == 0 ? 1 : decoded.size;
  }
  return count;
}

std::size_t Utf8Text::utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = decode(text, at);
    // A failed decode gives code point 0 and so counts one unit; "a😀" gives length 2 and
    // utf16Length 3.
    units += decoded.codePoint > 0xFFFF ? 2 : 1;
    at += decoded.size == 0 ? 1 : decoded.size;
  }
  return units;
}

bool Utf8Text::isBlank(std::string_view text) { return trimmed(text).empty(); }

std::string_view Utf8Text::trimmed(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const Decoded decoded = decode(text, begin);
    if (decoded.size == 0 || !isWhiteSpace(decoded.codePoint)) break;
    begin += decoded.size;
  }
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<std::uint8_t>(text[start]) & 0xC0) == 0x80) --start;
    const Decoded decoded = decode(text, start);
    if (decoded.size != end - start || !isWhiteSpace(decoded.codePoint)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}
