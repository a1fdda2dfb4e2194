#include "kit/ui/TextRange.h"

#include <algorithm>

namespace kit {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t codePointLength(std::string_view text, std::size_t offset) {
  std::size_t end = offset + 1;
  while (end < text.size() && isContinuation(static_cast<unsigned char>(text[end]))) ++end;
  return end - offset;
}

std::size_t codePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += codePointLength(text, offset)) ++count;
  return count;
}

std::size_t byteOffsetOfCodePoint(std::string_view text, std::size_t index) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < index && offset < text.size(); ++i) offset += codePointLength(text, offset);
  return offset;
}

std::string replacingCodePoints(std::string_view text, TextRange range, std::string_view replacement) {
  std::size_t start = byteOffsetOfCodePoint(text, range.location);
  std::size_t end = start + byteOffsetOfCodePoint(text.substr(start), range.length);
  std::string result;
  result.reserve(text.size() - (end - start) + replacement.size());
  result.append(text.substr(0, start)).append(replacement).append(text.substr(end));
  return result;
}

}  // namespace kit
