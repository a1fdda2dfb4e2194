/*
 * Hashes bytes with OpenSSL's EVP interface, either at once or in parts through Sha256's owned
 * context, and HMAC-signs messages. Every result goes through lowerHex, and any OpenSSL failure is
 * thrown as std::runtime_error.
 */
#include "kit/foundation/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace kit {

// Each byte yields its high nibble first, so 0xA7 becomes "a7" and a 32-byte SHA-256 digest
// becomes 64 characters.
std::string lowerHex(const unsigned char* bytes, std::size_t count) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    text.push_back(digits[bytes[i] >> 4]);
    text.push_back(digits[bytes[i] & 0x0f]);
  }
  return text;
}

std::string sha256Hex(std::string_view bytes) {
  // Fetched once, as in md5HexOfBytes: a signed request hashes its token.
  static const EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  // Sized for the largest digest OpenSSL makes; EVP_Digest stores the real count in length, which
  // is what lowerHex receives.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, sha256, nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return lowerHex(digest, length);
}

std::string sha256Hex(const Data& bytes) {
  return sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

struct Sha256::Context {
  struct Free {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
  };
  // Free passes the context to EVP_MD_CTX_free when the Context is destroyed.
  std::unique_ptr<EVP_MD_CTX, Free> evp{EVP_MD_CTX_new()};
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
  // A null context means the allocation failed; the constructor then throws, so no Sha256 exists
  // without a ready context.
  if (!context_->evp || EVP_DigestInit_ex(context_->evp.get(), EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
}

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::update(std::string_view bytes) {
  if (EVP_DigestUpdate(context_->evp.get(), bytes.data(), bytes.size()) != 1)
    throw std::runtime_error("SHA-256 failed");
}

std::string Sha256::finishHex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_->evp.get(), digest, &length) != 1) throw std::runtime_error("SHA-256 failed");
  return lowerHex(digest, length);
}

std::string hmacSha256Hex(std::string_view key, std::string_view message) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The key length is narrowed to int for the HMAC call.
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
           reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length) == nullptr) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
  return lowerHex(digest, length);
}

}  // namespace kit
