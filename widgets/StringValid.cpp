/*
 * Tests that text decodes to at least one code point and that all of them fall within U+4E00 to
 * U+9FA5.
 */
#include "widgets/StringValid.h"

#include <algorithm>

#include "widgets/CodePoints.h"

bool isChinese(std::string_view text) {
  const auto characters = code_points::decode(text);
  return !characters.empty() && std::ranges::all_of(characters, [](char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; });
}
