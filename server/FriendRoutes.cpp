#include "server/FriendRoutes.h"

#include "server/ApiCall.h"
#include "server/ApiRouter.h"
#include "server/FriendBook.h"
#include "server/SchoolStore.h"

namespace school {

FriendRoutes::FriendRoutes(SchoolStore& store, FriendBook& friends) : store_(store), friends_(friends) {}

void FriendRoutes::addTo(ApiRouter& router) {
  router.add("/EaseMob/Friend/isFriend", Access::session(), {"friend"},
             [this](const ApiCall& call) { return isFriend(call); });
}

// The application reads 400 as "no longer friends"; an unknown name is no friend either.
ApiReply FriendRoutes::isFriend(const ApiCall& call) {
  const auto other = store_.accountByMessagingName(call.field("friend"));
  if (!other || !friends_.areFriends(call.session->accountId, other->id)) {
    return ApiReply::failure(ApiState::badRequest, notFriendsMessage);
  }
  return ApiReply::success();
}

}  // namespace school
