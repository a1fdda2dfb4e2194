/*
 * Decodes form-encoded text into FormFields and screens it. parseForm splits on "&" and "=" and
 * percent-decodes both halves, with "+" as a blank. It refuses the whole text if a half fails to
 * decode, a name is empty, or either half is not UTF-8. decodeUrlPath uses the same decoder
 * without the "+" rule. fieldWithControlCharacter screens decoded fields, and fieldOf reads one
 * with an empty fallback.
 */
#include "server/routing/FormFields.h"

#include <algorithm>

namespace school {
namespace {

// -1 marks a character that is not hex, so percentDecode can refuse the escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecode(std::string_view text, bool plusIsBlank) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plusIsBlank) {
      out.push_back(' ');
    } else if (c == '%') {
      // A "%" needs two characters after it: for "%4" (size 2), i + 2 is 2, so decoding fails.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // "%E4" gives 14 * 16 + 4 = 228, a raw byte that isUtf8 later checks together with its
      // neighbours.
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool isUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t point = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xe0) == 0xc0) {
      length = 2;
      point = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
      length = 3;
      point = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
      length = 4;
      point = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      point = (point << 6) | (next & 0x3f);
    }
    // Indexed by sequence length, these refuse overlong forms, such as a two-byte sequence
    // decoding below 0x80, alongside surrogates and points past 0x10FFFF.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::optional<std::string> decodeUrlPath(std::string_view path) { return percentDecode(path, false); }

std::optional<FormFields> parseForm(std::string_view text) {
  FormFields fields;
  std::size_t start = 0;
  // The <= lets the empty piece after a final "&" run, so "a=1&" and the empty text end cleanly;
  // empty pairs, as in "a=1&&b=2", are skipped.
  while (start <= text.size()) {
    const auto end = std::min(text.find('&', start), text.size());
    const std::string_view pair = text.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    auto name = percentDecode(pair.substr(0, equals), true);
    // A pair without "=" has an empty value: "flag" gives flag = "".
    auto value = percentDecode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
    if (!name || !value || name->empty() || !isUtf8(*name) || !isUtf8(*value)) return std::nullopt;
    fields[std::move(*name)] = std::move(*value);
  }
  return fields;
}

std::optional<std::string> fieldWithControlCharacter(const FormFields& fields) {
  const auto isRefused = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Tab and newline pass; every other byte below 0x20, and 0x7f, is refused.
    return (byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7f;
  };
  for (const auto& [name, value] : fields) {
    if (std::any_of(name.begin(), name.end(), isRefused) || std::any_of(value.begin(), value.end(), isRefused)) {
      return name;
    }
  }
  return std::nullopt;
}

const std::string& fieldOf(const FormFields& fields, const std::string& name) {
  // A static empty string lets a reference be returned for an absent field.
  static const std::string empty;
  const auto found = fields.find(name);
  return found == fields.end() ? empty : found->second;
}

}  // namespace school
