#pragma once

#include <string>
#include <utility>
#include <vector>

struct MHD_Connection;

namespace school {

// The request's headers in their order, each value read whole. The library ends a value at a
// NUL, which would let "<token>\0junk" pass for "<token>"; the head it parsed is still in its
// buffer, starting at the request's method, so a value runs on to its line's end there.
std::vector<std::pair<std::string, std::string>> wholeHeadersOf(MHD_Connection* connection, const char* method);

}  // namespace school
