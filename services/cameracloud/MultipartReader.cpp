/*
 * Splits a streamed multipart body into parts as chunks arrive. Each `feed` appends to a buffer
 * and takes every complete part. A part needs the delimiter, headers ending in a blank line, and a
 * Content-Length within the limit. An unfinished part stays buffered for the next feed. Once
 * anything is malformed the reader stays broken, and every later feed returns nothing.
 */
#include "services/cameracloud/MultipartReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace services {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";
// The headers must end within this many buffered bytes, or the stream is taken as malformed.
constexpr std::size_t kHeadLimitBytes = 4096;

std::string lowered(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Only spaces and tabs are trimmed.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

// For example, boundary "frame" gives the delimiter "--frame".
MultipartReader::MultipartReader(std::string boundary, std::size_t partLimitBytes)
    : delimiter_("--" + std::move(boundary)), partLimitBytes_(partLimitBytes) {}

std::optional<std::vector<MultipartReader::Part>> MultipartReader::feed(const kit::Data& chunk) {
  if (malformed_) return std::nullopt;
  buffer_.append(chunk.begin(), chunk.end());
  std::vector<Part> parts;
  while (auto part = takePart()) parts.push_back(std::move(*part));
  // Parts completed earlier in this same chunk are discarded along with the error.
  if (malformed_) return std::nullopt;
  return parts;
}

// Returns one part and removes its bytes, or nothing when more bytes are needed or when
// `malformed_` was just set; `feed` tells the two apart by the flag.
std::optional<MultipartReader::Part> MultipartReader::takePart() {
  // Line ends between parts are allowed, also when a chunk ends half-way through one.
  buffer_.erase(0, std::min(buffer_.find_first_not_of(kLineEnd), buffer_.size()));
  // Wrong from its first bytes, even before a whole delimiter arrived.
  const std::size_t compared = std::min(buffer_.size(), delimiter_.size());
  // For example, with delimiter "--b", the buffer "--x" fails at once, while "--" matches so far
  // and waits for more.
  if (buffer_.compare(0, compared, delimiter_, 0, compared) != 0) {
    malformed_ = true;
    return std::nullopt;
  }
  if (buffer_.size() < delimiter_.size()) return std::nullopt;
  const std::size_t headEnd = buffer_.find(kHeadEnd);
  if (headEnd == std::string::npos) {
    // With no blank line yet, everything buffered is delimiter and headers, so the whole buffer
    // counts against the limit.
    if (buffer_.size() > kHeadLimitBytes) malformed_ = true;
    return std::nullopt;
  }
  Part part;
  std::optional<std::size_t> length;
  // The header lines after the delimiter's own; empty lines are skipped below.
  std::string_view head = std::string_view(buffer_).substr(delimiter_.size(), headEnd - delimiter_.size());
  while (!head.empty()) {
    const std::size_t lineEnd = std::min(head.find(kLineEnd), head.size());
    const std::string_view line = head.substr(0, lineEnd);
    head.remove_prefix(std::min(head.size(), lineEnd + kLineEnd.size()));
    const std::size_t colon = line.find(':');
    // Lines without a colon are ignored, including the empty one left by the delimiter's own line
    // end.
    if (colon == std::string_view::npos) continue;
    // Header names match in any case; values keep theirs.
    const std::string name = lowered(trimmed(line.substr(0, colon)));
    const std::string_view value = trimmed(line.substr(colon + 1));
    // If a header repeats, the last one wins.
    if (name == "content-type") part.contentType = std::string(value);
    if (name == "content-length") {
      std::size_t number = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      // Only a whole decimal number counts; "12abc" leaves the length unset, which fails the
      // stream below.
      if (error == std::errc() && end == value.data() + value.size()) length = number;
    }
  }
  // Without a length the part's end cannot be found, and one over the limit is refused rather than
  // buffered.
  if (!length || *length > partLimitBytes_) {
    malformed_ = true;
    return std::nullopt;
  }
  const std::size_t bodyStart = headEnd + kHeadEnd.size();
  // For example, with the blank line at 40, the body starts at 44; a length of 100 needs 144
  // buffered bytes, otherwise this waits.
  if (buffer_.size() < bodyStart + *length) return std::nullopt;
  part.body.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(bodyStart),
                   buffer_.begin() + static_cast<std::ptrdiff_t>(bodyStart + *length));
  // Anything after the body, such as the line end before the next delimiter, stays buffered and is
  // stripped at the next call.
  buffer_.erase(0, bodyStart + *length);
  return part;
}

}  // namespace services
