#pragma once

#include <span>
#include <string_view>

namespace services {

// One emoji as the chat kit writes it in stored and sent texts ("[微笑]") and as it shows.
struct EmojiEntry {
  std::string_view code;
  std::string_view emoji;
};

// The one emoji table of the process, in panel order: the chat's emoji panel, the comment bar,
// the feed cache and the tab shell's notifications all read it, so a code written by one is
// understood by all.
std::span<const EmojiEntry> emojiTable();

}  // namespace services
