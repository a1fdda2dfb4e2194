#pragma once

#include <optional>
#include <string_view>
#include <utility>

// The small pieces of HTTP header text the gate reads, in requests and in answers alike.
namespace school {

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// "Name: value" as name and value without the spaces around it; nothing for a line without a name.
std::optional<std::pair<std::string_view, std::string_view>> splitHeaderLine(std::string_view line);

// Whether a comma-separated header value ("keep-alive, Upgrade") holds `token`, in any case.
bool hasToken(std::string_view value, std::string_view token);

}  // namespace school
