/*
 * Thin wrappers over OpenSSL's RAND_bytes and CRYPTO_memcmp; any draw throws runtime_error when
 * OpenSSL cannot supply random bytes.
 */
#include "server/access/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace school {
namespace {

void fillRandom(unsigned char* bytes, std::size_t count) {
  if (RAND_bytes(bytes, static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes available");
}

}  // namespace

std::string randomHex(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  fillRandom(bytes.data(), count);
  return kit::lowerHex(bytes.data(), count);
}

std::string randomDigits(std::size_t count) {
  std::string digits;
  while (digits.size() < count) {
    unsigned char byte = 0;
    fillRandom(&byte, 1);
    // 250 is the largest multiple of 10 below 256. Bytes 250 to 255 are redrawn, so each digit
    // comes from exactly 25 byte values.
    if (byte < 250) digits.push_back(static_cast<char>('0' + byte % 10));  // 250 keeps the draw uniform
  }
  return digits;
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
  // A difference in length returns at once; only the contents are compared in constant time.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace school
