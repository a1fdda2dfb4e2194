#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/Value.h"

namespace kit {

// A filter written as the features write them, with one argument per "%@":
//
//   kit::Predicate("mr_user == %@ AND id < %@", userId, lastId)
//   kit::Predicate("NOT (id IN %@)", ids)            // ids: an array Value
//
// Grammar: comparisons `attribute op %@` with op one of == = != < <= > >=, `attribute IN %@`
// (the argument an array), AND, OR, NOT and parentheses; keywords in any case. Arguments are
// always bound as SQL parameters, never pasted into SQL. Each argument is compared as the
// attribute's kind: 8 against a text attribute is "8", "8" against an integer attribute is 8.
// A null argument with == or != tests for an unset attribute; != also matches unset rows.
// Attribute names are checked against the entity when the predicate is used; an unknown name,
// a malformed format or a wrong argument count is a programming error.
class Predicate {
 public:
  // Matches every row.
  Predicate() = default;

  template <typename... Arguments>
  Predicate(std::string format, Arguments&&... arguments)  // NOLINT: implicit, for brace lists
      : format_(std::move(format)), arguments_{Value(std::forward<Arguments>(arguments))...} {}

  static Predicate withArguments(std::string format, std::vector<Value> arguments);

  const std::string& format() const { return format_; }
  const std::vector<Value>& arguments() const { return arguments_; }

 private:
  std::string format_;
  std::vector<Value> arguments_;
};

}  // namespace kit
