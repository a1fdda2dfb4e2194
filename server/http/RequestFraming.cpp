/*
 * Works out the length of a request's body from its head alone. It scans the headers once, in
 * order, and then refuses in a fixed order: any transfer coding first, then Content-Length values
 * that differ, then a number that cannot be read or is over the limit.
 */
#include "server/http/RequestFraming.h"

#include <optional>
#include <string_view>

#include "server/http/HeaderText.h"

namespace school {

kit::Result<std::uint64_t, HttpRefusal::Reason> declaredBodyLength(const HttpRequest& head, std::uint64_t limitBytes) {
  bool coded = false;
  bool chunked = false;
  bool conflicting = false;
  std::optional<std::string_view> declared;
  for (const auto& [name, value] : head.headers) {
    if (equalsIgnoringCase(name, "Transfer-Encoding")) {
      coded = true;
      chunked = chunked || hasToken(value, "chunked");
    } else if (equalsIgnoringCase(name, "Content-Length")) {
      // Values are compared as text. Two identical "Content-Length: 10" lines pass, while "10" and
      // "010" count as a conflict even though their numbers agree.
      conflicting = conflicting || (declared && *declared != value);
      declared = value;
    }
  }
  // A coding decides the length over any Content-Length; chunked is understood, just not taken.
  if (coded) return kit::failure(chunked ? HttpRefusal::Reason::unknownLength : HttpRefusal::Reason::unknownCoding);
  if (conflicting) return kit::failure(HttpRefusal::Reason::conflictingLengths);
  // With no coding and no Content-Length, the request has no body, so its length is 0.
  if (!declared) return std::uint64_t{0};
  const auto length = headerNumber(*declared);
  if (!length || *length > limitBytes) return kit::failure(HttpRefusal::Reason::bodyTooLarge);
  return *length;
}

}  // namespace school
