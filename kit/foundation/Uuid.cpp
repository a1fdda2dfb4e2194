/*
 * Draws 16 bytes from OpenSSL's random source and sets the version and variant bits. uuidString
 * then prints those bytes as upper-case hex with dashes.
 */
#include "kit/foundation/Uuid.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace kit {

Uuid::Uuid() {
  // RAND_bytes answers 1 on success. Any other answer throws rather than produce an id from
  // unfilled bytes.
  if (RAND_bytes(bytes_.data(), static_cast<int>(bytes_.size())) != 1) {
    throw std::runtime_error("Uuid: the system random source failed");
  }
  // The low nibble is kept and the high nibble forced to 4: 0xAB becomes 0x4B.
  bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0f) | 0x40);  // version 4
  bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3f) | 0x80);  // RFC 4122 variant
}

std::string Uuid::uuidString() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes_[i] >> 4]);
    text.push_back(kDigits[bytes_[i] & 0x0f]);
  }
  return text;
}

}  // namespace kit
