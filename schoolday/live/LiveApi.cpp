/*
 * Builds the live screen's calls as a path and a value body, and reads the replies into the
 * records the screen holds. `cameraList` also writes each camera into the store as it reads it.
 */
#include "schoolday/live/LiveApi.h"

#include <cstdlib>

#include "core/api/PmrReply.h"
#include "core/helpers/FuncPublic.h"

PmrApi::Call LiveApi::lists() { return {"/Live/lists", kit::Value::object()}; }

PmrApi::Call LiveApi::lookState(const std::string& id, const std::string& liveId) {
  return {"/Live/lookState", {{"id", id}, {"live_id", liveId}}};
}

PmrApi::Call LiveApi::errorcode(const kit::Value& report) { return {"/live/errorcode", report}; }

CameraList LiveApi::cameraList(const kit::Value& reply) {
  CameraList list;
  list.live_msg = PmrReply::text(reply, "live_msg");
  list.token = PmrReply::text(reply, "token");
  const kit::Value cameras = PmrReply::dataArray(reply);
  // Stale cameras go before the new rows are saved, so no camera saved below is removed by this
  // same pass.
  LiveModel::delectNotinId(cameras);
  for (const auto& camera : cameras) {
    if (camera.is_object()) list.cameras.push_back(LiveModel::saveLiveData(camera));
  }
  return list;
}

CameraGrant LiveApi::cameraGrant(const kit::Value& reply) {
  const kit::Value data = PmrReply::dataDictionary(reply);
  std::string text = PmrReply::text(data, "msg");
  // An empty "msg" in the data falls back to the reply's own message.
  if (text.empty()) text = PmrReply::msg(reply);
  // "isCanWatch" must be exactly 1 and the reply must have succeeded. A "timelong" that is not a
  // number reads as 0.
  return {.canWatch = PmrReply::succeeded(reply) && PmrReply::integer(data, "isCanWatch") == 1,
          .text = std::move(text),
          .timelong = std::strtod(PmrReply::text(data, "timelong").c_str(), nullptr),
          .token = PmrReply::text(data, "token")};
}

std::vector<ViewingPeriod> LiveApi::viewingPeriods(const kit::Value& times) {
  std::vector<ViewingPeriod> periods;
  for (const auto& period : FuncPublic::objToArray(times)) {
    periods.push_back(
        {.start_time = PmrReply::text(period, "start_time"), .end_time = PmrReply::text(period, "end_time")});
  }
  return periods;
}
