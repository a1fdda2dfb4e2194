#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "kit/foundation/Value.h"

namespace kit {

// An attribute's value on its own, typed like its column: unset, a whole number, a real number,
// a flag, a text, or the Value of a transformable attribute.
using FieldValue = std::variant<std::monostate, std::int64_t, double, bool, std::string, Value>;

// A field read where it lives (in a row, a statement or a FieldValue), alternatives in
// FieldValue's order; it lasts as long as what it views.
using FieldView = std::variant<std::monostate, std::int64_t, double, bool, std::string_view, const Value*>;

FieldView viewOf(const FieldValue& field);
// Equal kinds and contents (a Value compared by its contents).
bool sameField(const FieldView& left, const FieldView& right);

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
