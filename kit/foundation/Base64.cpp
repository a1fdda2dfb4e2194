/*
 * Converts between bytes and standard Base64 text. The encoder turns each 3 bytes into 4 alphabet
 * characters and pads a short tail with "=". The decoder runs the alphabet backwards through a
 * 256-entry table built at compile time and gathers 6 bits per character.
 */
#include "kit/foundation/Base64.h"

#include <array>
#include <cstdint>

namespace kit {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xff;

// Every byte maps to kInvalid except the 64 alphabet characters, which map to their index in the
// alphabet.
constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kInvalid);
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}
constexpr auto kDecode = makeDecodeTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                static_cast<std::uint8_t>(bytes[i + 1]) << 8 | static_cast<std::uint8_t>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) text.push_back(kAlphabet[(group >> shift) & 0x3f]);
  }
  // One or two bytes are left over: "Ma" gives group 0x4D6100 and so "TWE=", while "M" alone gives
  // "TQ==".
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (rest == 2) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    text.push_back(kAlphabet[(group >> 18) & 0x3f]);
    text.push_back(kAlphabet[(group >> 12) & 0x3f]);
    text.push_back(rest == 2 ? kAlphabet[(group >> 6) & 0x3f] : '=');
    text.push_back('=');
  }
  return text;
}

std::string base64Encode(const Data& data) {
  return base64Encode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::optional<Data> base64Decode(std::string_view text) {
  Data data;
  data.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int digits = 0;   // in the current group of four
  int padding = 0;  // "=" seen; only whitespace may follow the padding
  for (char c : text) {
    if (isSpace(c)) continue;
    if (c == '=') {
      // Padding may start only after two digits of a group and may fill it to at most four.
      if (digits < 2 || digits + padding >= 4) return std::nullopt;
      ++padding;
      continue;
    }
    const std::uint8_t value = kDecode[static_cast<unsigned char>(c)];
    if (value == kInvalid || padding > 0) return std::nullopt;
    group = group << 6 | value;
    if (++digits == 4) {
      data.push_back(static_cast<std::uint8_t>(group >> 16));
      data.push_back(static_cast<std::uint8_t>(group >> 8));
      data.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      digits = 0;
    }
  }
  // Text ending on a whole group needs no padding; otherwise the group must be padded to exactly
  // four, so an unpadded "TWE" fails.
  if (digits == 0 && padding == 0) return data;
  if (digits + padding != 4) return std::nullopt;
  // Two digits hold 12 bits, which is one byte; three digits hold 18 bits, which is two bytes. For
  // "TWE=" the group is 0x13584: shifted right by 10 it gives 'M', and shifted right by 2 and
  // truncated it gives 'a'.
  if (digits == 2) {
    data.push_back(static_cast<std::uint8_t>(group >> 4));
  } else if (digits == 3) {
    data.push_back(static_cast<std::uint8_t>(group >> 10));
    data.push_back(static_cast<std::uint8_t>(group >> 2));
  } else {
    return std::nullopt;
  }
  return data;
}

}  // namespace kit
