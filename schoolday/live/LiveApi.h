#pragma once

#include <string>
#include <vector>

#include "core/api/PmrApi.h"
#include "kit/foundation/Value.h"
#include "schoolday/live/CameraGrant.h"
#include "schoolday/live/CameraList.h"
#include "schoolday/live/ViewingPeriod.h"

// The live video's requests of the school API, for PmrRequest::postUrl, and the readers that turn
// their replies into the records the live screen holds.
class LiveApi {
 public:
  // "/Live/lists": the cameras the logged-in user may watch, the camera cloud's token and the
  // prefix of player-failure texts.
  static PmrApi::Call lists();
  // "/Live/lookState": whether a camera may be watched now, for how long, with which token.
  static PmrApi::Call lookState(const std::string& id, const std::string& liveId);
  // "/live/errorcode": a player failure's report (its fields as LiveErrorReport makes them).
  static PmrApi::Call errorcode(const kit::Value& report);

  // "/Live/lists": the cameras, stored; cached cameras the list no longer names are deleted
  // first, and rows that are no dictionaries name no camera.
  static CameraList cameraList(const kit::Value& reply);
  // "/Live/lookState": granted only when the reply succeeded and says the camera may be watched;
  // the refusal's text is the data's "msg", else the reply's.
  static CameraGrant cameraGrant(const kit::Value& reply);
  // A camera's "times" as the list sent and the cache keeps them: its viewing periods, in order.
  static std::vector<ViewingPeriod> viewingPeriods(const kit::Value& times);

 private:
  LiveApi() = delete;
};
