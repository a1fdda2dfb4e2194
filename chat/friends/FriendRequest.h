#pragma once

#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
}

// The friend requests the users of the device received as command messages (1001), kept only to
// be counted in the unread badge: one row per requester (`id`) and receiving user (`mr_user`),
// with the requester's easemob_username, nickname and headerpic, the request text (`reamrk`)
// and an unused `ower`. Main thread only; every change is saved at once.
class FriendRequest {
 public:
  static const kit::EntityDescription& entity();

  // Upserts the request from the command's extension ("req_acc_id", "req_username",
  // "req_nickname", "req_headerpic", "remark") for the logged-in user. Nothing for a value that
  // is not a dictionary.
  static void saveRequestUser(const kit::Value& extension);
  // The logged-in user's stored requests.
  static unsigned numberRequest();
  // Deletes the logged-in user's stored requests.
  static void clearRequest();

 private:
  FriendRequest() = delete;
};
