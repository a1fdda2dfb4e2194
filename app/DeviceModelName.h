#pragma once

#include <string>

// The marketing name of a hardware identifier ("iPhone7,1" → "iPhone 6 Plus (A1522/A1524)"), for
// reports; an identifier the table does not hold comes back unchanged.
class DeviceModelName {
 public:
  static std::string of(const std::string& machine);

 private:
  DeviceModelName() = delete;
};
