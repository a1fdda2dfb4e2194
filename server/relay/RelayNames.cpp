/*
 * Checks relay names character by character and matches service sender names against a fixed list
 * of three; neither function keeps any state.
 */
#include "server/relay/RelayNames.h"

#include <algorithm>
#include <array>

namespace school {

bool isValidRelayName(std::string_view name) {
  // The size is counted in bytes, so a 65-character name fails here before any character is
  // checked.
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

bool isReservedRelaySender(std::string_view name) {
  static constexpr std::array<std::string_view, 3> reserved = {"admin", "kindergarten", "user"};
  return std::find(reserved.begin(), reserved.end(), name) != reserved.end();
}

}  // namespace school
