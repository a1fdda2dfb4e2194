/*
 * Converts between bracketed codes and emoji using two hash maps built on first use from the
 * shared emoji table, with keys that are views into that table. codesToEmoji scans for bracket
 * pairs and replaces the ones the table knows. emojiToCodes walks the text and tries the longest
 * emoji first. lastCharacterLength uses the same reverse map to measure a backward delete, and
 * falls back to UTF-8 lead and continuation bits.
 */
#include "services/chatkit/EmojiConverter.h"

#include <algorithm>
#include <unordered_map>

#include "services/chatkit/EmojiTable.h"

namespace services {
namespace {

using Lookup = std::unordered_map<std::string_view, std::string_view>;

// Keys and values view the table's own literals, which last for the whole process; longestEmoji
// bounds how many bytes one match can span.
struct Lookups {
  Lookup emojiByCode;
  Lookup codeByEmoji;
  std::size_t longestEmoji = 0;
};

const Lookups& lookups() {
  static const Lookups built = [] {
    Lookups made;
    for (const EmojiEntry& entry : emojiTable()) {
      // With a repeated code or emoji, emplace keeps the entry that comes first in the table.
      made.emojiByCode.emplace(entry.code, entry.emoji);
      made.codeByEmoji.emplace(entry.emoji, entry.code);
      made.longestEmoji = std::max(made.longestEmoji, entry.emoji.size());
    }
    return made;
  }();
  return built;
}

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }

// Bytes of the UTF-8 sequence that `lead` starts (0 for a byte that starts none).
std::size_t sequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte < 0x80u) return 1;
  if ((byte & 0xE0u) == 0xC0u) return 2;
  if ((byte & 0xF0u) == 0xE0u) return 3;
  if ((byte & 0xF8u) == 0xF0u) return 4;
  return 0;
}

}  // namespace

std::string EmojiConverter::codesToEmoji(std::string_view text) {
  const Lookup& emojiByCode = lookups().emojiByCode;
  std::string converted;
  converted.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t open = text.find('[', position);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find(']', open + 1);
    if (close == std::string_view::npos) break;
    // A "[" inside the candidate starts a shorter candidate of its own: "[[微笑]".
    const std::size_t innerOpen = text.find('[', open + 1);
    // innerOpen is npos when there is no inner bracket, so the test fails. For "a[b[c]d" the first
    // pass copies "a[b" and restarts at the second bracket, which then looks up "[c]".
    if (innerOpen < close) {
      converted.append(text.substr(position, innerOpen - position));
      position = innerOpen;
      continue;
    }
    converted.append(text.substr(position, open - position));
    const std::string_view candidate = text.substr(open, close + 1 - open);
    const auto found = emojiByCode.find(candidate);
    // An unknown code is copied exactly as written.
    converted.append(found == emojiByCode.end() ? candidate : found->second);
    position = close + 1;
  }
  // Copies whatever follows the last pair, or the whole rest once no "[" or no closing "]"
  // remains.
  converted.append(text.substr(position));
  return converted;
}

std::string EmojiConverter::codesToEmojiOrEmpty(const kit::Value& value) {
  return value.is_string() ? codesToEmoji(value.get_ref<const std::string&>()) : std::string();
}

std::string EmojiConverter::emojiToCodes(std::string_view text) {
  const Lookups& tables = lookups();
  std::string converted;
  converted.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    // Longest match first, so an emoji that starts with another one is taken whole.
    std::size_t matched = 0;
    // Each position costs at most longestEmoji lookups. A byte that starts no emoji is copied on
    // its own, and the scan moves on by one byte.
    for (std::size_t length = std::min(tables.longestEmoji, text.size() - position); length > 0; --length) {
      const auto found = tables.codeByEmoji.find(text.substr(position, length));
      if (found != tables.codeByEmoji.end()) {
        converted.append(found->second);
        matched = length;
        break;
      }
    }
    if (matched == 0) {
      converted.push_back(text[position]);
      matched = 1;
    }
    position += matched;
  }
  return converted;
}

std::size_t EmojiConverter::lastCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const Lookups& tables = lookups();
  for (std::size_t length = std::min(tables.longestEmoji, text.size()); length > 0; --length) {
    if (tables.codeByEmoji.contains(text.substr(text.size() - length))) return length;
  }
  // Otherwise walks back over at most three continuation bytes. For a two-byte character the last
  // byte is a continuation and the one before it is its lead, so length is 2 and the lead claims
  // 2.
  std::size_t length = 1;
  while (length < text.size() && length < 4 && isContinuationByte(text[text.size() - length])) ++length;
  // Continuation bytes that their lead byte does not claim are broken text: remove only the last.
  return sequenceLength(text[text.size() - length]) == length ? length : 1;
}

}  // namespace services
