#pragma once

#include "server/ApiReply.h"

namespace school {

class ApiRouter;
class FriendBook;
class SchoolStore;
struct ApiCall;

// The messaging side's friendship answers. The asking user is the login's account: the "owner" a
// client sends is not read.
class FriendRoutes {
 public:
  static constexpr const char* notFriendsMessage = "你们已经不是好友了";

  FriendRoutes(SchoolStore& store, FriendBook& friends);

  void addTo(ApiRouter& router);

 private:
  ApiReply isFriend(const ApiCall& call);

  SchoolStore& store_;
  FriendBook& friends_;
};

}  // namespace school
