/*
 * Tells whether an address points at a relay attachment: the prefix, then "/files/", then a name
 * of 32 lower-case hex digits, a dot and an extension of one to five lower-case letters or digits.
 */
#include "server/messaging/RelayAttachmentAddress.h"

#include <algorithm>
#include <cstddef>

namespace school {
namespace {

constexpr std::size_t kNameDigits = 32;
constexpr std::size_t kLongestExtension = 5;

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool isLowerAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

bool isAttachmentName(std::string_view name) {
  // The size floor leaves at least one extension character after the dot at position 32.
  if (name.size() < kNameDigits + 2 || name[kNameDigits] != '.') return false;
  const std::string_view digits = name.substr(0, kNameDigits);
  const std::string_view extension = name.substr(kNameDigits + 1);
  return std::all_of(digits.begin(), digits.end(), isLowerHex) && extension.size() <= kLongestExtension &&
         std::all_of(extension.begin(), extension.end(), isLowerAlnum);
}

}  // namespace

bool isRelayAttachmentAddress(std::string_view address, std::string_view prefix) {
  const std::string folder = std::string(prefix) + "/files/";
  // A name holding a further slash fails, since "/" is neither hex nor a letter or digit.
  return address.starts_with(folder) && isAttachmentName(address.substr(folder.size()));
}

}  // namespace school
