#pragma once

#include <string_view>
#include <vector>

// A dotted version text ("1.2.10") compared part by part as whole numbers, so 1.3 is newer than
// 1.2.10 and 2.0 is not older than 1.9.9. A part is read by its leading digits (none: 0), and
// missing parts count as 0, so 2.0 and 2.0.0 are the same version.
class VersionNumber {
 public:
  explicit VersionNumber(std::string_view text);

  // Whether `candidate` is a later version than `current`.
  static bool isNewer(std::string_view candidate, std::string_view current);

  friend bool operator<(const VersionNumber& left, const VersionNumber& right);

 private:
  std::vector<int> parts_;
};
