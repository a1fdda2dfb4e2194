#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kit {

// How freely lines break inside words, as CSS `word-break` says: `normal` only where the text's
// own rules allow, `breakAll` also between any two letters or digits (long numbers, addresses).
enum class WordBreak { normal, breakAll };

// The UTF-8 byte offsets of the characters a line may start with, by the Unicode line-breaking
// rules TextLayout follows: between Chinese characters and after spaces, never before closing
// punctuation ("。", "，", "）") nor after opening punctuation. Offset 0 is never listed, and
// bytes that are not UTF-8 stay with the characters beside them.
std::vector<std::size_t> lineBreakOffsets(std::string_view text, WordBreak mode = WordBreak::normal);

}  // namespace kit
