#pragma once

#include <string>
#include <string_view>

namespace kit {

// 32 lower-case hex digits of the MD5 of `text`'s bytes up to its first NUL, as a C string is hashed.
std::string md5Hex(std::string_view text);

// 32 lower-case hex digits of the MD5 of all of `bytes`, NULs included.
std::string md5HexOfBytes(std::string_view bytes);

}  // namespace kit
