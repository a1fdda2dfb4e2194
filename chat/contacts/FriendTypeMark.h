#pragma once

#include <optional>
#include <string>

#include "kit/gfx/Color.h"

// The mark lists of people put after a staff member's name: "[老师]" in the brand blue, "[园长]"
// in red. Parents, and types that read as no number, have none.
struct FriendTypeMark {
  const char* text;
  kit::Color color;

  static std::optional<FriendTypeMark> of(const std::string& type);
};
