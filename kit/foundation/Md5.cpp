#include "kit/foundation/Md5.h"

#include "kit/foundation/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace kit {

std::string md5Hex(std::string_view text) { return md5HexOfBytes(text.substr(0, text.find('\0'))); }

std::string md5HexOfBytes(std::string_view text) {
  // Fetched once: the algorithm EVP_md5() names is looked up among OpenSSL's providers, under a
  // lock, at every digest, which busy request threads feel.
  static const EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, md5, nullptr) != 1) {
    throw std::runtime_error("md5Hex: the MD5 digest is not available");
  }
  return lowerHex(digest, length);
}

}  // namespace kit
