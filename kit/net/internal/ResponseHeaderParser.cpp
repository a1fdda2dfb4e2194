/*
 * Turns libcurl's header lines into one status code and header set per response block. A status
 * line opens a block and clears what the previous block gathered, header lines add name and value
 * pairs, and the blank line closes the block, which feed reports by answering true.
 * expectedContentLength and isRedirect then read only the latest block.
 */
#include "kit/net/internal/ResponseHeaderParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace kit {

namespace {

std::string_view trim(std::string_view text) {
  constexpr std::string_view space = " \t\r\n";
  const auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  // Worked example: " a b\r\n" finds its first non-space at 1 and its last at 3, so it keeps three
  // characters, "a b". A text that is all spaces answers empty.
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

template <class Number>
bool parseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Only a number that fills the whole text counts, so "12x" or "" fails and a malformed
  // Content-Length reads as absent.
  return error == std::errc() && end == text.data() + text.size();
}

// "HTTP/1.1 200 OK", "HTTP/2 204".
int statusFromLine(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return 0;
  int status = 0;
  // Reads the three characters after the first space: "HTTP/2 204" gives 204. A line with no
  // space, or with no number there, gives 0.
  return parseNumber(line.substr(space + 1, 3), status) ? status : 0;
}

bool containsChunked(std::string encodings) {
  // Lower-cases a copy so that "Chunked" matches too. It also matches inside a list such as "gzip,
  // chunked".
  std::ranges::transform(encodings, encodings.begin(), [](unsigned char c) { return std::tolower(c); });
  return encodings.find("chunked") != std::string::npos;
}

}  // namespace

bool ResponseHeaderParser::feed(std::string_view line) {
  line = trim(line);
  if (line.starts_with("HTTP/")) {
    inBlock_ = true;
    statusCode_ = statusFromLine(line);
    headers_ = HttpHeaders();
    return false;
  }
  // Lines before any status line, or after a block has closed, such as trailers, are dropped.
  if (!inBlock_) return false;
  // The line has been trimmed, so the "\r\n" that ends the headers arrives here as an empty line.
  if (line.empty()) {
    inBlock_ = false;
    return true;
  }
  const auto colon = line.find(':');
  // A line with no colon, or one that starts with it, is skipped rather than stored under an empty
  // name.
  if (colon != std::string_view::npos && colon > 0) {
    headers_.add(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  return false;
}

std::int64_t ResponseHeaderParser::expectedContentLength() const {
  // Chunked takes precedence over any Content-Length. A negative or unparsable length also answers
  // -1.
  if (const auto encoding = headers_.value("Transfer-Encoding"); encoding && containsChunked(*encoding)) return -1;
  const auto length = headers_.value("Content-Length");
  std::int64_t value = -1;
  if (!length || !parseNumber(std::string_view(*length), value) || value < 0) return -1;
  return value;
}

bool ResponseHeaderParser::isRedirect() const {
  const bool redirectStatus =
      statusCode_ == 301 || statusCode_ == 302 || statusCode_ == 303 || statusCode_ == 307 || statusCode_ == 308;
  return redirectStatus && headers_.contains("Location");
}

}  // namespace kit
