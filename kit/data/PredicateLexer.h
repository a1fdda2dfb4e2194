#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Splits a predicate format into words, "%@" placeholders, comparison operators and
// parentheses. Keywords (AND, OR, NOT, IN) are recognised in any case.
class PredicateLexer {
 public:
  enum class Kind { name, andWord, orWord, notWord, in, placeholder, comparison, openParen, closeParen, end };

  struct Token {
    Kind kind = Kind::end;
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
