#pragma once

#include <string>
#include <string_view>

// The text escaped for a form value or a URL query: every byte of its UTF-8 form except the ASCII
// letters, digits, "-", "_" and "." becomes "%" and two upper-case hexadecimal digits.
std::string encodedURLParameterString(std::string_view text);
