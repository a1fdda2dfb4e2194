#pragma once

#include <string_view>

namespace school {

// Spaces, line breaks and the ideographic space of a Chinese keyboard only.
bool isBlank(std::string_view text);

}  // namespace school
