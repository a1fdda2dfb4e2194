/*
 * Serves three session-only routes for live video. lists and lookState load the caller's account
 * and only ever show cameras of that account's class. The token from issueToken is limited to
 * those cameras' serial numbers, and lookState also lets it play the one camera asked about.
 * errorCode keeps the player's failure reports after dropping credentials and cutting the
 * description, then checks the byte size and a per-device daily count against limits from
 * AbuseLimits.
 */
#include "server/schoolday/LiveRoutes.h"

#include <optional>
#include <string>

#include "server/camera/CameraCatalog.h"
#include "server/camera/CloudTokenBook.h"
#include "server/camera/ViewingTimes.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/CallerAccount.h"
#include "server/routing/RequestNumber.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

// At most `limit` bytes of UTF-8 text, ending on a character's boundary.
std::string cutUtf8(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

kit::Value periodsJson(const LiveCamera& camera) {
  kit::Value periods = kit::Value::array();
  for (const auto& period : camera.times)
    periods.push_back({{"start_time", period.startTime}, {"end_time", period.endTime}});
  return periods;
}

// Every field the application's camera record keeps, as texts the way the rest of the API writes them.
kit::Value cameraJson(const LiveCamera& camera, const std::string& className) {
  // Every field is written as text, so the camera's online flag becomes "1" or "0".
  const std::string state = camera.online ? "1" : "0";
  // ys_cover_url is always empty, and type and state are always "1"; is_open is "1" only for a
  // camera with at least one viewing period.
  return {{"id", std::to_string(camera.id)},
          {"live_id", std::to_string(camera.liveId)},
          {"name", camera.name},
          {"des", camera.des},
          {"remark", camera.remark},
          {"classroom_id", std::to_string(camera.classroomId)},
          {"ys_camera_id", camera.cloudCameraId},
          {"ys_serial_number", camera.serialNumber},
          {"ys_device_id", camera.deviceId},
          {"ys_cover_url", ""},
          {"is_open", camera.times.empty() ? "0" : "1"},
          {"type", "1"},
          {"belong", std::to_string(camera.classId)},
          {"ys_status", state},
          {"timelong", std::to_string(camera.watchSeconds)},
          {"ntimelong", std::to_string(camera.restSeconds)},
          {"class_name", className},
          {"state", "1"},
          {"msg", camera.msg},
          {"times", periodsJson(camera)}};
}

}  // namespace

LiveRoutes::LiveRoutes(SchoolStore& store, const CameraCatalog& cameras, CloudTokenBook& tokens,
                       const AbuseLimits& limits)
    : store_(store),
      cameras_(cameras),
      tokens_(tokens),
      reportLimitBytes_(limits.clientReportLimitBytes),
      reportsPerDevicePerDay_(limits.clientReportsPerDevicePerDay) {}

void LiveRoutes::addTo(ApiRouter& router) {
  router.add("/Mobilev4/Live/lists", Access::session(), [this](const ApiCall& call) { return lists(call); });
  // The router requires "id" for lookState; "live_id" is optional and is checked inside lookState.
  router.add("/Mobilev4/Live/lookState", Access::session(), {"id"},
             [this](const ApiCall& call) { return lookState(call); });
  router.add("/Mobilev4/live/errorcode", Access::session(), [this](const ApiCall& call) { return errorCode(call); });
}

std::string LiveRoutes::issueToken(const ApiCall& call, const Account& account, const std::string& playable) {
  CloudGrant grant;
  grant.accountId = account.id;
  // The grant records the session's token hash next to the account.
  grant.sessionTokenHash = call.session->tokenHash;
  // The grant lists the serial numbers of every camera in the account's class, whichever camera is
  // played.
  for (const auto& camera : cameras_.ofClass(account.classId)) grant.serialNumbers.insert(camera.serialNumber);
  grant.playableCloudCameraId = playable;
  return tokens_.issue(std::move(grant), call.now);
}

ApiAnswer LiveRoutes::lists(const ApiCall& call) {
  const auto account = KIT_TRY(callerAccount(store_, call));
  const auto schoolClass = store_.schoolClass(account.classId);
  // A class that cannot be found still lists its cameras, with an empty class name.
  const std::string className = schoolClass ? schoolClass->name : "";
  kit::Value rows = kit::Value::array();
  for (const auto& camera : cameras_.ofClass(account.classId)) rows.push_back(cameraJson(camera, className));
  auto reply = ApiReply::success(std::move(rows));
  // The list's token may ask about cameras but plays none, since the playable id is empty.
  reply.extras = {{"live_msg", cameras_.liveMsg()}, {"token", issueToken(call, account, "")}};
  return reply;
}

ApiAnswer LiveRoutes::lookState(const ApiCall& call) {
  const auto account = KIT_TRY(callerAccount(store_, call));
  // Only a member of the camera's class learns that it exists.
  const auto id = recordIdFrom(call.field("id"));
  // An id that is not a number is treated the same as an unknown camera.
  const auto camera = id ? cameras_.byId(*id) : std::nullopt;
  const std::string& liveId = call.field("live_id");
  // An unknown id, a camera of another class and a live_id that does not match all get the same
  // not-found answer.
  if (!camera || camera->classId != account.classId || (!liveId.empty() && liveId != std::to_string(camera->liveId))) {
    return refuse(ApiState::notFound, "摄像头不存在");
  }
  if (!isWithinViewingTimes(camera->times, call.now)) {
    // Outside the viewing times the call still succeeds, with isCanWatch "0" and no token issued.
    return ApiReply::success({{"isCanWatch", "0"}, {"msg", kOutsideViewingTimes}}, kOutsideViewingTimes);
  }
  return ApiReply::success({{"isCanWatch", "1"},
                            {"msg", ""},
                            {"timelong", std::to_string(camera->watchSeconds)},
                            {"token", issueToken(call, account, camera->cloudCameraId)}});
}

ApiAnswer LiveRoutes::errorCode(const ApiCall& call) {
  kit::Value report = kit::Value::object();
  for (const auto& [name, value] : call.fields) {
    if (name != "token" && name != "sign") report[name] = value;  // never keep credentials
  }
  // The reporter is the login's account, whatever the report names.
  report["account_id"] = std::to_string(call.session->accountId);
  if (report.contains("error_des")) {
    // The description is cut before the size check, so a long description alone does not cause a
    // refusal.
    report["error_des"] = cutUtf8(report["error_des"].get<std::string>(), kErrorDescriptionLimitBytes);
  }
  // The size limit applies to the serialized JSON, credentials removed and account id added.
  if (report.dump().size() > reportLimitBytes_) return refuse(ApiState::tooLarge, "错误报告过大");
  constexpr double kDay = 24 * 3600;
  const std::string& device = call.session->deviceNo;
  // Counts this device's reports over the last 24 hours, a window that slides with `now` rather
  // than a calendar day.
  if (store_.clientReportCount(device, call.now - kDay) >= static_cast<std::size_t>(reportsPerDevicePerDay_)) {
    return refuse(ApiState::badRequest, "今日提交的错误报告已达上限");
  }
  if (!store_.addClientReport(call.session->accountId, device, report, call.now)) return refuseUnsaved();
  return ApiReply::success({}, "提交成功");
}

}  // namespace school
