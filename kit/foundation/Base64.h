#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Data.h"

namespace kit {

// Standard alphabet with "=" padding.
std::string base64Encode(const Data& data);
std::string base64Encode(std::string_view bytes);
// White space is skipped; anything else outside the alphabet, or a bad length, gives nothing.
std::optional<Data> base64Decode(std::string_view text);

}  // namespace kit
