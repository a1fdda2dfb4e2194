#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace school {

// Digests and randomness the service needs beyond MD5, from OpenSSL.
std::string sha256Hex(std::string_view bytes);
std::string hmacSha256Hex(std::string_view key, std::string_view message);
// Lower-case hexadecimal text of count random bytes.
std::string randomHex(std::size_t count);
// count random decimal digits, uniformly drawn.
std::string randomDigits(std::size_t count);
// Compares secrets in time that does not depend on where they differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace school
