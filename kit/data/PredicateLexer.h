#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Splits a predicate format into words, "%@" placeholders, comparison operators and
// parentheses. Keywords (AND, OR, NOT, IN) are recognised in any case.
class PredicateLexer {
 public:
  enum class Kind { Name, And, Or, Not, In, Placeholder, Operator, OpenParen, CloseParen, End };

  struct Token {
    Kind kind = Kind::End;
    std::string_view text;
    std::size_t offset = 0;
  };

  explicit PredicateLexer(std::string_view format) : format_(format) {}

  // The next token; an unexpected character is a programming error.
  Token next();

 private:
  std::string_view format_;
  std::size_t offset_ = 0;
};

}  // namespace kit
