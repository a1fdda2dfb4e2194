#pragma once

#include <string>
#include <string_view>

namespace school {

// A path prefix from the settings as an HttpRouter pattern (a regular expression) that
// matches exactly that text.
inline std::string literalPattern(std::string_view text) {
  std::string pattern;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern.push_back('\\');
    pattern.push_back(c);
  }
  return pattern;
}

}  // namespace school
