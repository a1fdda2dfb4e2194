#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kit {

// A random (version 4) UUID.
class Uuid {
 public:
  Uuid();

  // 36 characters: upper-case hex digits in groups of 8-4-4-4-12.
  std::string uuidString() const;
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

 private:
  std::array<std::uint8_t, 16> bytes_;
};

}  // namespace kit
