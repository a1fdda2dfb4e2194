/*
 * Picks a staff mark from the friend's type read as an integer: 1 gives the teacher mark, 2 the
 * principal mark, and any other value gives none.
 */
#include "chat/contacts/FriendTypeMark.h"

#include "core/text/NumberText.h"

std::optional<FriendTypeMark> FriendTypeMark::of(const std::string& type) {
  switch (NumberText::integerValue(type)) {
    case 1: return FriendTypeMark{"[老师]", kit::Color::rgb(78, 157, 254)};
    case 2: return FriendTypeMark{"[园长]", kit::Color::redColor()};
    default: return std::nullopt;
  }
}
