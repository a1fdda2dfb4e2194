/*
 * Turns UTF-8 bytes into code points and code points back into UTF-8. decode walks the text one
 * sequence at a time: the lead byte gives the length, then the continuation bytes and the decoded
 * value are checked before the value is kept. append writes the one-to-four-byte form that the
 * value's size calls for.
 */
#include "widgets/CodePoints.h"

namespace code_points {

namespace {

// Continuation bytes have the form 10xxxxxx.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The sequence's length from its lead byte, or 0 for a byte that cannot lead one.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because any two-byte sequence they lead encodes a value below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  // Leads above 0xF4 would give values past 0x10FFFF.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool inRange(char32_t codePoint, int length) {
  // Indexed by sequence length, this rejects overlong forms and UTF-16 surrogates; e.g. E0 80 80
  // decodes to 0, which is below 0x800.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallest[length] || codePoint > 0x10FFFF) return false;
  return codePoint < 0xD800 || codePoint > 0xDFFF;
}

}  // namespace

std::vector<char32_t> decode(std::string_view text) {
  std::vector<char32_t> result;
  result.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = sequenceLength(lead);
    if (length == 1) {
      result.push_back(lead);
      ++at;
      continue;
    }
    // 0x7F >> length keeps the lead's payload bits: 5 for length 2, 4 for 3, 3 for 4.
    char32_t codePoint = length == 0 ? 0 : lead & (0x7F >> length);
    bool wellFormed = length > 0 && at + length <= text.size();
    for (int i = 1; wellFormed && i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text[at + i]);
      wellFormed = isContinuation(byte);
      codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (wellFormed && inRange(codePoint, length)) {
      result.push_back(codePoint);
      at += length;
    } else {
      result.push_back(kReplacement);
      // Only the bad byte is consumed, so the bytes after it are read again as possible leads; a
      // truncated sequence at the end gives one U+FFFD per byte.
      ++at;
    }
  }
  return result;
}

void append(std::string& text, char32_t codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    // E.g. U+00E9: 0xE9 >> 6 = 3 gives 0xC3, and 0xE9 & 0x3F = 0x29 gives 0xA9.
    text += static_cast<char>(0xC0 | (codePoint >> 6));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0 | (codePoint >> 12));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (codePoint >> 18));
    text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace code_points
