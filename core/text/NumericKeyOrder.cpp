#include "core/text/NumericKeyOrder.h"

#include <algorithm>

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The digit run starting at `at`, without its leading zeros; `at` moves past the run.
std::string_view digitRun(std::string_view text, std::size_t& at) {
  while (at < text.size() && text[at] == '0' && at + 1 < text.size() && isAsciiDigit(text[at + 1])) ++at;
  const std::size_t begin = at;
  while (at < text.size() && isAsciiDigit(text[at])) ++at;
  return text.substr(begin, at - begin);
}

}  // namespace

int NumericKeyOrder::compare(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
      const std::string_view left = digitRun(a, i);
      const std::string_view right = digitRun(b, j);
      if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
      if (const int order = left.compare(right); order != 0) return order < 0 ? -1 : 1;
      continue;
    }
    const auto left = static_cast<unsigned char>(a[i++]);
    const auto right = static_cast<unsigned char>(b[j++]);
    if (left != right) return left < right ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  // Equal by value ("a01" and "a1"): fall back to plain text so the order is still total.
  return a == b ? 0 : (a < b ? -1 : 1);
}

std::vector<std::string> NumericKeyOrder::descending(std::vector<std::string> keys) {
  std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) { return compare(a, b) > 0; });
  return keys;
}
