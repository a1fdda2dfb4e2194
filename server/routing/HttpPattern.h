#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace school {

// A route's path, matched against a whole path left to right without going back: each character
// is looked at a bounded number of times, so no path, however long, costs more than its length.
//   text              matches itself ("/Mobilev4/Version")
//   {}                captures one or more characters up to the next "/": a segment, or the start
//                     of one whose end is text ("/files/{}", "/pages/{}.html")
//   {[a-z0-9-]}       the same, each character one of the class (ranges and single characters)
//   {about|help}      the same, the capture one of the words
//   {*}  {+}          captures the rest of the path, "/" and all; "{+}" at least one character.
//                     Only at the end.
// A "\" makes the next character text (literalPattern). A malformed pattern is a programming
// error: parsing it throws std::logic_error.
class HttpPattern {
 public:
  static constexpr std::size_t kMostCaptures = 4;
  using Captures = std::array<std::string_view, kMostCaptures>;

  explicit HttpPattern(std::string_view pattern);

  // Whether `path` matches whole; its captures then fill `captures` in order, views into `path`.
  bool match(std::string_view path, Captures& captures) const;
  std::size_t captureCount() const { return captureCount_; }

 private:
  enum class Kind { text, segment, rest };
  struct Part {
    Kind kind = Kind::text;
    std::string text;                 // text: itself
    std::bitset<256> allowed;         // segment: the characters it may hold
    std::vector<std::string> words;   // segment: the whole capture one of them, when any
    std::size_t leastLength = 0;      // rest: 0 or 1
    std::size_t segmentTailSize = 0;  // segment: the text after it up to its segment's end
  };

  void addCapture(std::string_view inside);
  static bool takes(const Part& part, std::string_view captured);

  std::vector<Part> parts_;
  std::size_t captureCount_ = 0;
};

// `text` (a path prefix from the settings) as a pattern that matches exactly that text.
std::string literalPattern(std::string_view text);

}  // namespace school
