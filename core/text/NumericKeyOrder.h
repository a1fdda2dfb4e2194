#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text order in which runs of digits compare by their numeric value ("a9" < "a10"), otherwise
// case-sensitive by character. Signatures list their keys in this order, greatest first.
class NumericKeyOrder {
 public:
  // Negative, zero or positive as `a` sorts before, with or after `b`.
  static int compare(std::string_view a, std::string_view b);
  static std::vector<std::string> descending(std::vector<std::string> keys);

 private:
  NumericKeyOrder() = delete;
};
