#pragma once

#include <string_view>

// One or more characters, every one of them an ideograph from U+4E00 to U+9FA5.
bool isChinese(std::string_view text);
