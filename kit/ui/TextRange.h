#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// A range of a text counted in Unicode code points, as editing delegates receive it.
struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Code points in UTF-8 text (a stray continuation byte counts as one).
std::size_t codePointCount(std::string_view text);
// Byte length of the code point starting at byte `offset`, never running past the text.
std::size_t codePointLength(std::string_view text, std::size_t offset);
// Byte offset of the code point at `index` (the size when past the end).
std::size_t byteOffsetOfCodePoint(std::string_view text, std::size_t index);
// The text with `range` (clamped to the text) replaced; never splits a code point.
std::string replacingCodePoints(std::string_view text, TextRange range, std::string_view replacement);

}  // namespace kit
