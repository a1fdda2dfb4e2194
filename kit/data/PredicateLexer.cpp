/*
 * Turns a predicate format into tokens, one per call: spaces are skipped, a word is a name or a
 * keyword matched without case, and placeholders, parentheses and comparison operators are matched
 * by their text. Each token's text is a view into the format, so the format must outlive the
 * tokens. Any other character is a programming error.
 */
#include "kit/data/PredicateLexer.h"

#include <array>
#include <cctype>

#include "kit/data/ProgrammingError.h"

namespace kit {
namespace {

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool isNamePart(char c) { return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Upper-cases each byte of `text` and compares it with `keyword`, which must itself be upper case:
// "and" equals "AND".
bool equalsIgnoringCase(std::string_view text, std::string_view keyword) {
  if (text.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != keyword[i]) return false;
  }
  return true;
}

PredicateLexer::Kind kindOfWord(std::string_view word) {
  using Kind = PredicateLexer::Kind;
  if (equalsIgnoringCase(word, "AND")) return Kind::andWord;
  if (equalsIgnoringCase(word, "OR")) return Kind::orWord;
  if (equalsIgnoringCase(word, "NOT")) return Kind::notWord;
  if (equalsIgnoringCase(word, "IN")) return Kind::in;
  return Kind::name;
}

}  // namespace

PredicateLexer::Token PredicateLexer::next() {
  while (offset_ < format_.size() && std::isspace(static_cast<unsigned char>(format_[offset_])) != 0) ++offset_;
  const std::size_t start = offset_;
  // offset_ is not moved here, so every later call also answers an end token at the format's size.
  if (start == format_.size()) return {Kind::end, {}, start};

  const auto take = [&](Kind kind, std::size_t length) {
    offset_ = start + length;
    return Token{kind, format_.substr(start, length), start};
  };
  const char c = format_[start];
  if (isNameStart(c)) {
    std::size_t end = start;
    while (end < format_.size() && isNamePart(format_[end])) ++end;
    return take(kindOfWord(format_.substr(start, end - start)), end - start);
  }
  if (c == '(') return take(Kind::openParen, 1);
  if (c == ')') return take(Kind::closeParen, 1);
  // substr stops at the format's end, so a lone "%" as the last byte fails this test and matches
  // no operator either.
  if (format_.substr(start, 2) == "%@") return take(Kind::placeholder, 2);
  // Longest operators first, so that "<=" is not read as "<".
  static constexpr std::array<std::string_view, 10> operators{"==", "!=", "<>", "<=", ">=", "=<", "=>", "=", "<", ">"};
  for (auto op : operators) {
    if (format_.substr(start, op.size()) == op) return take(Kind::comparison, op.size());
  }
  programmingError("predicate \"" + std::string(format_) + "\": unexpected \"" + std::string(1, c) + "\" at " +
                   std::to_string(start));
}

}  // namespace kit
