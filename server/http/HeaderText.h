#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// The small pieces of HTTP header text the gate reads, in requests and in answers alike.
namespace school {

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// "Name: value" as name and value without the spaces around it; nothing for a line without a name.
std::optional<std::pair<std::string_view, std::string_view>> splitHeaderLine(std::string_view line);

// One header line of a request or an answer, and its name and value as splitHeaderLine gives them.
struct HeaderField {
  std::string_view line;
  std::string_view name;
  std::string_view value;
};

// The header lines that follow the first line (the request or status line) of `head`, which ends
// before its blank line; nothing when a line has no name.
std::optional<std::vector<HeaderField>> headerFieldsOf(std::string_view head);

// A header's whole decimal number, as "Content-Length" carries it; nothing for anything else.
std::optional<std::uint64_t> headerNumber(std::string_view value);

// Whether a comma-separated header value ("keep-alive, Upgrade") holds `token`, in any case.
bool hasToken(std::string_view value, std::string_view token);

}  // namespace school
