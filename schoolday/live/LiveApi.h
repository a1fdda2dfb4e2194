#pragma once

#include <string>

#include "core/api/PmrApi.h"
#include "kit/foundation/Value.h"

// The live video's requests of the school API, for PmrRequest::postUrl.
class LiveApi {
 public:
  // "/Live/lists": the cameras the logged-in user may watch, the camera cloud's token and the
  // prefix of player-failure texts.
  static PmrApi::Call lists();
  // "/Live/lookState": whether a camera may be watched now, for how long, with which token.
  static PmrApi::Call lookState(const std::string& id, const std::string& liveId);
  // "/live/errorcode": a player failure's report (its fields as LiveErrorReport makes them).
  static PmrApi::Call errorcode(const kit::Value& report);

 private:
  LiveApi() = delete;
};
