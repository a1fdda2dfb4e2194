/*
 * Strips spaces, tabs and line breaks from both ends of a text.
 */
#include "server/schoolday/MailboxFields.h"

namespace school {

std::string trimmedText(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kBlanks);
  // Text made only of blanks becomes empty.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

}  // namespace school
