#pragma once

#include <string>

#include "chat/ListedUser.h"
#include "kit/foundation/Value.h"

// A friend request the user received, from the requester.
struct ReceivedFriendRequest : ListedUser {
  // The request's `flag`: the user accepted it, or it waits for the other side.
  static constexpr int flagAdded = 1;
  static constexpr int flagWaiting = 2;

  std::string remark;  // the requester's words
  int flag = 0;
  // The server's row as it came: accepting stores it as the new friend.
  kit::Value row;
};
