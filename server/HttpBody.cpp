/*
 * Reads a request body into a string, refusing it once its size would pass limitBytes.
 */
#include "server/HttpBody.h"

#include <charconv>

namespace school {

BodyRead readBody(const httplib::Request& request, const httplib::ContentReader& reader, std::uint64_t limitBytes,
                  std::string& body) {
  if (request.has_header("Content-Length")) {
    const std::string text = request.get_header_value("Content-Length");
    std::uint64_t declared = 0;
    // A Content-Length that fails to parse leaves declared at 0 and is not refused here; with a
    // limit of 1000, a declared 2000 is refused before any byte is read.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), declared);
    if (parsed.ec == std::errc::result_out_of_range || declared > limitBytes) return BodyRead::tooLarge;
    body.reserve(declared);
  }
  bool tooLarge = false;
  const bool read = reader([&](const char* data, std::size_t length) {
    // The streamed bytes are checked too, because the header may be absent or too small.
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
