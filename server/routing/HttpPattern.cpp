/*
 * Compiles a route pattern into parts and matches paths against it without backtracking. A part is
 * literal text, a one-segment capture or a rest-of-path capture. The constructor splits the
 * pattern at braces and backslash escapes and throws std::logic_error for a malformed pattern. It
 * also records how much literal text follows each segment capture within its segment. match walks
 * the parts once, left to right, filling captures in order.
 */
#include "server/routing/HttpPattern.h"

#include <algorithm>
#include <stdexcept>

namespace school {
namespace {

[[noreturn]] void malformed(std::string_view pattern, const char* why) {
  throw std::logic_error("route pattern \"" + std::string(pattern) + "\": " + why);
}

// Every character a segment may hold: any but "/".
std::bitset<256> anyButSlash() {
  std::bitset<256> allowed;
  allowed.set();
  allowed.reset(static_cast<unsigned char>('/'));
  return allowed;
}

// "a-z0-9-": ranges and single characters; a "-" at either end stands for itself.
std::bitset<256> characterClass(std::string_view members) {
  std::bitset<256> allowed;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const auto first = static_cast<unsigned char>(members[i]);
    // "a-z0-9-" gives a to z, 0 to 9 and "-", because the last "-" has no range after it; a
    // reversed range such as "z-a" sets nothing.
    if (i + 2 < members.size() && members[i + 1] == '-') {
      const auto last = static_cast<unsigned char>(members[i + 2]);
      for (unsigned c = first; c <= last; ++c) allowed.set(c);
      i += 2;
    } else {
      allowed.set(first);
    }
  }
  // A class never admits "/", even if it names it, so a class capture stays within one segment.
  allowed.reset(static_cast<unsigned char>('/'));
  return allowed;
}

std::vector<std::string> wordsOf(std::string_view alternatives) {
  std::vector<std::string> words;
  // "a|b" gives two words, while "a|" gives "a" and an empty word, which addCapture refuses.
  for (std::size_t start = 0; start <= alternatives.size();) {
    const auto bar = std::min(alternatives.find('|', start), alternatives.size());
    words.emplace_back(alternatives.substr(start, bar - start));
    start = bar + 1;
  }
  return words;
}

}  // namespace

HttpPattern::HttpPattern(std::string_view pattern) {
  std::string text;
  // Neighbouring literal characters collect into one text part, so the part after a capture holds
  // all the text up to the next capture.
  const auto endText = [&] {
    if (text.empty()) return;
    Part part;
    part.text = std::exchange(text, {});
    parts_.push_back(std::move(part));
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\') {
      if (++i == pattern.size()) malformed(pattern, "a \"\\\" at the end");
      text.push_back(pattern[i]);
    } else if (c == '{') {
      const auto close = pattern.find('}', i);
      if (close == std::string_view::npos) malformed(pattern, "a \"{\" without its \"}\"");
      endText();
      addCapture(pattern.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '}') {
      malformed(pattern, "a \"}\" without its \"{\"");
    } else {
      text.push_back(c);
    }
  }
  endText();
  // match writes captures by index, so the count is held to kMostCaptures here.
  if (captureCount_ > kMostCaptures) malformed(pattern, "too many captures");

  // Each capture's end must be found without trying: the path's end, or the end of its segment.
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    Part& part = parts_[i];
    const bool last = i + 1 == parts_.size();
    if (part.kind == Kind::rest && !last) malformed(pattern, "the rest of the path captured before the end");
    if (part.kind != Kind::segment || last) continue;
    const Part& next = parts_[i + 1];
    if (next.kind != Kind::text) malformed(pattern, "two captures side by side");
    const auto slash = next.text.find('/');
    // Text without "/" after a capture must end the pattern: "{a}.{b}" would leave no way to tell
    // where the first capture ends.
    if (slash == std::string::npos && i + 2 != parts_.size()) {
      malformed(pattern, "a capture followed by more than text in its segment");
    }
    // For "{name}.jpg/x" the tail is ".jpg", 4 characters; for "{name}/" it is 0.
    part.segmentTailSize = slash == std::string::npos ? next.text.size() : slash;
  }
}

void HttpPattern::addCapture(std::string_view inside) {
  ++captureCount_;
  Part part;
  // "+" needs at least one character, and "*" allows none.
  if (inside == "*" || inside == "+") {
    part.kind = Kind::rest;
    part.leastLength = inside == "+" ? 1 : 0;
  } else if (inside.size() >= 2 && inside.front() == '[' && inside.back() == ']') {
    part.kind = Kind::segment;
    part.allowed = characterClass(inside.substr(1, inside.size() - 2));
  } else {
    part.kind = Kind::segment;
    part.allowed = anyButSlash();
    // An empty {} keeps no words, so it takes any characters but "/".
    if (!inside.empty()) part.words = wordsOf(inside);
    if (std::any_of(part.words.begin(), part.words.end(),
                    [](const std::string& word) { return word.empty() || word.find('/') != std::string::npos; })) {
      throw std::logic_error("route pattern: an empty word, or one with a \"/\", in {" + std::string(inside) + "}");
    }
  }
  parts_.push_back(std::move(part));
}

bool HttpPattern::takes(const Part& part, std::string_view captured) {
  if (!part.words.empty()) return std::find(part.words.begin(), part.words.end(), captured) != part.words.end();
  return std::all_of(captured.begin(), captured.end(),
                     [&](char c) { return part.allowed.test(static_cast<unsigned char>(c)); });
}

bool HttpPattern::match(std::string_view path, Captures& captures) const {
  std::size_t at = 0;
  std::size_t captured = 0;
  for (const Part& part : parts_) {
    const std::string_view left = path.substr(at);
    std::size_t length = 0;
    switch (part.kind) {
      case Kind::text:
        if (!left.starts_with(part.text)) return false;
        at += part.text.size();
        continue;
      case Kind::segment: {
        // The capture runs to the segment's end less its literal tail. With a tail of 4, "abc.jpg"
        // captures "abc", while ".jpg" alone fails, so a segment capture is never empty.
        const std::size_t segment = std::min(left.find('/'), left.size());
        if (segment <= part.segmentTailSize) return false;
        length = segment - part.segmentTailSize;
        break;
      }
      case Kind::rest:
        if (left.size() < part.leastLength) return false;
        length = left.size();
        break;
    }
    const std::string_view capture = left.substr(0, length);
    // The tail itself is not compared here; the text part that follows compares it.
    if (part.kind == Kind::segment && !takes(part, capture)) return false;
    captures[captured++] = capture;
    at += length;
  }
  // Anything left after the last part means no match, so "/a" does not match the pattern "/".
  return at == path.size();
}

std::string literalPattern(std::string_view text) {
  std::string pattern;
  pattern.reserve(text.size());
  for (const char c : text) {
    // Escaping backslash and braces lets text such as "/files/{id}" serve as a pattern that
    // matches only itself.
    if (c == '\\' || c == '{' || c == '}') pattern.push_back('\\');
    pattern.push_back(c);
  }
  return pattern;
}

}  // namespace school
