#pragma once

#include <string>
#include <string_view>

namespace school {

// The text without blanks and line breaks at both ends.
std::string trimmedText(std::string_view text);

}  // namespace school
