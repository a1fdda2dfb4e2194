#pragma once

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

}  // namespace school
