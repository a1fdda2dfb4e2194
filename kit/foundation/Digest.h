#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "kit/foundation/Data.h"

namespace kit {

// Two lower-case hexadecimal digits per byte, in order.
std::string lowerHex(const unsigned char* bytes, std::size_t count);

// Lower-case hexadecimal SHA-256 of all the bytes (NULs included).
std::string sha256Hex(std::string_view bytes);
std::string sha256Hex(const Data& bytes);

// SHA-256 of bytes that arrive in parts, so that a large body need not be held whole.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;

  void update(std::string_view bytes);
  // Lower-case hexadecimal digest of everything given so far; the digest ends with it.
  std::string finishHex();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

// Lower-case hexadecimal HMAC-SHA256 of `message` under `key`.
std::string hmacSha256Hex(std::string_view key, std::string_view message);

}  // namespace kit
