#pragma once

#include <string_view>

// Numbers in texts, read the way the platform's texts and scanners read them.
class NumberText {
 public:
  // White space skipped, an optional sign, then the leading digits; 0 when there are none.
  // Out of range clamps.
  static int integerValue(std::string_view text);
  // One integer (optional sign, digits) and nothing else but white space around it.
  static bool isWholeInteger(std::string_view text);
  // One decimal number (optional sign, digits, point, exponent) and nothing else but white space.
  static bool isWholeFloat(std::string_view text);

 private:
  NumberText() = delete;
};
