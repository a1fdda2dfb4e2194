/*
 * Tells whether text holds nothing but blanks, the empty text included. The three-byte ideographic
 * space is removed as one unit.
 */
#include "server/routing/BlankText.h"

namespace school {

bool isBlank(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  while (!text.empty()) {
    if (text.starts_with(kIdeographicSpace)) {
      text.remove_prefix(kIdeographicSpace.size());
    } else if (std::string_view(" \t\r\n").find(text.front()) != std::string_view::npos) {
      text.remove_prefix(1);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace school
