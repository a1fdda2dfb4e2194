/*
 * Rejects over-deep JSON with a cheap bracket scan before Value::parse sees the text; parsing
 * without exceptions answers a discarded value instead of throwing.
 */
#include "kit/foundation/JsonParse.h"

namespace kit {

bool jsonDepthWithin(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // A backslash makes the next character literal, so \" inside a string does not end it.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        // With maxDepth 1, "[[1]]" fails at the second bracket. Closers at depth 0 are ignored, so
        // the count never underflows.
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return true;
}

Value parseJson(std::string_view text, std::size_t maxDepth) {
  if (!jsonDepthWithin(text, maxDepth)) return Value(Value::value_t::discarded);
  return Value::parse(text, nullptr, false);
}

Value parseJson(const Data& bytes, std::size_t maxDepth) {
  return parseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), maxDepth);
}

}  // namespace kit
