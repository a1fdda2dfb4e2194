#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the application needs to know about UTF-8 texts: validity, length in characters (code
// points) and whether anything but white space is in them.
class Utf8Text {
 public:
  static bool isValid(std::string_view text);
  // Characters of a valid text; each invalid byte counts as one.
  static std::size_t length(std::string_view text);
  // UTF-16 code units of a valid text (two for a character beyond the BMP, as most emoji are):
  // the length the forms that count that way show and limit. Each invalid byte counts as one.
  static std::size_t utf16Length(std::string_view text);
  // Nothing but white space and line breaks (the Unicode separators included).
  static bool isBlank(std::string_view text);
  // The text without white space and line breaks at both ends.
  static std::string_view trimmed(std::string_view text);

 private:
  Utf8Text() = delete;
};
