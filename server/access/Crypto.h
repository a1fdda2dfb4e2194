#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/foundation/Digest.h"

namespace school {

using kit::hmacSha256Hex;
using kit::sha256Hex;

// Randomness and comparisons for secrets, from OpenSSL.
// Lower-case hexadecimal text of count random bytes.
std::string randomHex(std::size_t count);
// count random decimal digits, uniformly drawn.
std::string randomDigits(std::size_t count);
// Compares secrets in time that does not depend on where they differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace school
