#include "server/http/WholeHeaders.h"

#include <microhttpd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace school {
namespace {

struct ParsedHeader {
  const char* name;
  const char* value;
};

MHD_Result collect(void* context, MHD_ValueKind, const char* name, const char* value) {
  static_cast<std::vector<ParsedHeader>*>(context)->push_back({name, value ? value : ""});
  return MHD_YES;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> wholeHeadersOf(MHD_Connection* connection, const char* method) {
  std::vector<ParsedHeader> parsed;
  parsed.reserve(static_cast<std::size_t>(MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr)));
  MHD_get_connection_values(connection, MHD_HEADER_KIND, collect, &parsed);
  const auto* size = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
  const char* headEnd = size ? method + size->header_size : method;
  const auto inHead = [&](const char* at) { return std::greater_equal<>()(at, method) && std::less<>()(at, headEnd); };
  // Where each line may end at the latest: the next name in the buffer, or the head's end.
  std::vector<const char*> bounds;
  bounds.reserve(parsed.size() + 1);
  bounds.push_back(headEnd);
  for (const auto& header : parsed) {
    if (inHead(header.name)) bounds.push_back(header.name);
  }
  std::sort(bounds.begin(), bounds.end(), std::less<>());

  std::vector<std::pair<std::string, std::string>> headers;
  headers.reserve(parsed.size());
  for (const auto& [name, value] : parsed) {
    std::string_view whole(value);
    // A value the library moved (a folded line) is taken as it stands.
    if (inHead(value)) {
      const char* bound = *std::upper_bound(bounds.begin(), bounds.end(), value, std::less<>());
      whole = std::string_view(value, static_cast<std::size_t>(bound - value));
      // The line's end, which the library overwrote with NULs, is not the value's.
      whole = whole.substr(0, whole.find_last_not_of(std::string_view("\0\r\n", 3)) + 1);
    }
    headers.emplace_back(name, whole);
  }
  return headers;
}

}  // namespace school
