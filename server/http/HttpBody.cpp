/*
 * Checks and reads a cpp-httplib request body against a byte limit. declaredLength parses the
 * Content-Length header, and both declaresMoreThan and readBody use it to refuse early. readBody
 * then appends the reader's chunks to the caller's string and stops the reader once the total
 * would pass the limit.
 */
#include "server/http/HttpBody.h"

#include <charconv>
#include <limits>
#include <optional>

namespace school {

namespace {

// The declared length; nothing when none is declared, the largest number when it is beyond any.
std::optional<std::uint64_t> declaredLength(const httplib::Request& request) {
  if (!request.has_header("Content-Length")) return std::nullopt;
  const std::string text = request.get_header_value("Content-Length");
  std::uint64_t declared = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), declared);
  // A value that fails to parse leaves declared at 0, so a non-numeric length counts as zero
  // rather than as none.
  return parsed.ec == std::errc::result_out_of_range ? std::numeric_limits<std::uint64_t>::max() : declared;
}

}  // namespace

bool declaresMoreThan(const httplib::Request& request, std::uint64_t limitBytes) {
  return declaredLength(request).value_or(0) > limitBytes;
}

BodyRead readBody(const httplib::Request& request, const httplib::ContentReader& reader, std::uint64_t limitBytes,
                  std::string& body) {
  const auto declared = declaredLength(request);
  if (declared && *declared > limitBytes) return BodyRead::tooLarge;
  if (declared) body.reserve(*declared);
  bool tooLarge = false;
  const bool read = reader([&](const char* data, std::size_t length) {
    // The chunk is rejected before appending. For example, with a limit of 10, a body of 8 and a
    // chunk of 3, the total would be 11, so the read stops and the body stays at 8.
    if (body.size() + length > limitBytes) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
  if (tooLarge) return BodyRead::tooLarge;
  return read ? BodyRead::complete : BodyRead::broken;
}

}  // namespace school
