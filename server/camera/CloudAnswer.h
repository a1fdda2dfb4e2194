#pragma once

#include <string>

#include "kit/foundation/Value.h"

namespace school {

// The camera cloud's result numbers, as its clients know them.
enum class CloudCode : int {
  ok = 200,
  accessTokenInvalid = 110001,  // missing, forged or expired
  tooManyStreams = 110030,      // the login or the client address already holds its streams
  outsideViewingTimes = 110031,
  watchTimeUsedUp = 110032,
  cameraNotFound = 120002,  // also a camera the token does not cover
  cameraOffline = 120007,
};

// The cloud's JSON answer: {"code", "msg"} and "data" on success.
kit::Value cloudAnswer(CloudCode code, kit::Value data = nullptr);
// The HTTP status that goes with a result.
int httpStatusOf(CloudCode code);

}  // namespace school
