#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/foundation/Data.h"

namespace kit {

// Two lower-case hexadecimal digits per byte, in order.
std::string lowerHex(const unsigned char* bytes, std::size_t count);

// Lower-case hexadecimal SHA-256 of all the bytes (NULs included).
std::string sha256Hex(std::string_view bytes);
std::string sha256Hex(const Data& bytes);

// Lower-case hexadecimal HMAC-SHA256 of `message` under `key`.
std::string hmacSha256Hex(std::string_view key, std::string_view message);

}  // namespace kit
