#pragma once

#include "chat/ListedUser.h"

// A user the phone search found.
struct FoundUser : ListedUser {
  // The user's `status` toward the searcher: a friend already, or one who takes requests
  // without a verification text.
  static constexpr int statusFriend = 1;
  static constexpr int statusNoVerification = 2;

  int status = 0;

  bool isFriend() const { return status == statusFriend; }
};
