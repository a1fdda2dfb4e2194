#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <variant>

#include "kit/foundation/Value.h"

namespace kit {

// An attribute's value as a row keeps it, typed like its column: unset, a whole number, a real
// number, a flag, a text, or the Value of a transformable attribute. Texts live inline, so a
// row costs few allocations.
using FieldValue = std::variant<std::monostate, std::int64_t, double, bool, std::string, Value>;

// The index of `Content` among FieldValue's alternatives.
template <typename Content>
constexpr std::size_t fieldAlternative = [] {
  constexpr bool matches[] = {std::is_same_v<Content, std::monostate>, std::is_same_v<Content, std::int64_t>,
                              std::is_same_v<Content, double>,         std::is_same_v<Content, bool>,
                              std::is_same_v<Content, std::string>,    std::is_same_v<Content, Value>};
  std::size_t index = 0;
  while (index < std::size(matches) && !matches[index]) ++index;
  return index;
}();

}  // namespace kit
