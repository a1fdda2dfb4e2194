#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-8 texts as code points and back, for the code that looks at names character by character.
namespace code_points {

inline constexpr char32_t kReplacement = 0xFFFD;

// Each byte that does not start a well-formed sequence becomes U+FFFD.
std::vector<char32_t> decode(std::string_view text);
void append(std::string& text, char32_t codePoint);

}  // namespace code_points
