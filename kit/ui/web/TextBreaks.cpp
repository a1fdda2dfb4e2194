#include "kit/ui/web/TextBreaks.h"

#include <algorithm>
#include <string>

namespace kit::web {
namespace {

std::size_t codePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray byte stands alone
}

char32_t decode(std::string_view piece) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(piece[i])); };
  switch (piece.size()) {
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default: return byte(0);
  }
}

// Scripts written without spaces, where a line may break after any character.
bool breaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

void splitAtBreaks(std::string_view text, const std::function<void(const char*)>& onWord,
                   const std::function<void(const char*)>& onSpace) {
  std::string word;
  const auto flush = [&] {
    if (word.empty()) return;
    onWord(word.c_str());
    word.clear();
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = std::min(codePointLength(static_cast<unsigned char>(text[at])), text.size() - at);
    const std::string_view piece = text.substr(at, length);
    at += length;
    if (length == 1 && isSpace(piece[0])) {
      flush();
      onSpace(std::string(piece).c_str());
    } else if (breaksAnywhere(decode(piece))) {
      flush();
      onWord(std::string(piece).c_str());
    } else {
      word.append(piece);
    }
  }
  flush();
}

}  // namespace kit::web
