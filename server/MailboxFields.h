#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace school {

// A page number or record id: decimal digits only, at least 1.
std::optional<long long> positiveNumber(const std::string& text);

// Characters (code points) of a text the form decoding has already checked as UTF-8.
std::size_t characterCount(std::string_view text);

// The text without blanks and line breaks at both ends.
std::string trimmedText(std::string_view text);

}  // namespace school
