/*
 * Encodes bytes as Base64 and, for a nonzero line length, puts "\n" between lines: 10 characters
 * at length 4 give three lines.
 */
#include "core/text/DataBase64.h"

#include "kit/foundation/Base64.h"

std::string base64EncodingWithLineLength(const kit::Data& data, unsigned lineLength) {
  const std::string encoded = kit::base64Encode(data);
  if (lineLength == 0) return encoded;
  std::string lines;
  lines.reserve(encoded.size() + encoded.size() / lineLength);
  for (std::size_t at = 0; at < encoded.size(); at += lineLength) {
    if (at > 0) lines += '\n';
    lines.append(encoded, at, lineLength);
  }
  return lines;
}
