#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Value.h"

namespace school {

// The "state" values this service answers with. The application acts on 200, 403 and 405 and
// shows "msg" for every other state.
enum class ApiState : int {
  ok = 200,
  badRequest = 400,  // a missing or malformed parameter, a refused value
  badSign = 401,
  loginEnded = 403,  // logged out or unknown token: the application ends the login
  notFound = 404,
  tokenExpired = 405,  // the application logs in again silently
  tooLarge = 413,
  serverError = 500,
  postGone = 400404,  // a circle post deleted, or never the caller's to see

  alreadyFriends = 1201,  // a friend request to one who is a friend already
  becameFriends = 1202,   // a friend request to one who had asked first: friends now
};

// The reply envelope: {"state", "msg", "data"}, "total" for pages, and any extras.
struct ApiReply {
  ApiState state = ApiState::ok;
  std::string msg;
  kit::Value data = kit::Value::object();
  std::optional<long long> total;
  // Further top-level fields beside the envelope's own, for the few replies that carry them.
  kit::Value extras = kit::Value::object();

  ApiReply with(const std::string& field, kit::Value value) &&;

  static ApiReply success(kit::Value data = kit::Value::object(), std::string msg = "成功");
  static ApiReply page(kit::Value rows, long long total);
  static ApiReply failure(ApiState state, std::string msg);
  // The signed-in account is gone from the store: the client must log in again.
  static ApiReply accountMissing();

  int stateCode() const { return static_cast<int>(state); }
  kit::Value toJson() const;
  std::string body() const;
};

}  // namespace school
