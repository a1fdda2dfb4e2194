#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The small pieces of HTTP header text the server reads.
namespace school {

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// A header's whole decimal number, as "Content-Length" carries it; nothing for anything else.
std::optional<std::uint64_t> headerNumber(std::string_view value);

// Whether a comma-separated header value ("keep-alive, Upgrade") holds `token`, in any case.
bool hasToken(std::string_view value, std::string_view token);

}  // namespace school
