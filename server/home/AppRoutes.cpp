/*
 * Answers the application's start-up requests. The constructor copies every release into a map
 * keyed by app type once. version fills a relative download path with the caller's origin.
 * clientInfo removes credentials from a crash report, enforces a size cap and a per-device daily
 * count, and stores the rest.
 */
#include "server/home/AppRoutes.h"

#include <utility>

#include "server/routing/ApiRouter.h"
#include "server/store/RecordJson.h"
#include "server/store/SchoolStore.h"

namespace school {

AppRoutes::AppRoutes(SchoolStore& store, const AbuseLimits& limits, std::string apiBaseUrl)
    : store_(store),
      apiBaseUrl_(std::move(apiBaseUrl)),
      reportLimitBytes_(limits.clientReportLimitBytes),
      reportsPerDevicePerDay_(limits.clientReportsPerDevicePerDay) {
  // A later release with the same app type replaces an earlier one.
  for (auto& release : store_.releases()) releases_[release.appType] = std::move(release);
}

void AppRoutes::addTo(ApiRouter& router) {
  router.add("/Mobilev4/Version", Access::selfSigned({"app_type"}),
             [this](const ApiCall& call) { return version(call); });
  // A crash report may come from a logged-out device: then the device id it carries signs it.
  router.add("/Mobilev4/ClientInfo", Access::sessionOrDevice([](const FormFields& body, const FormFields&, double) {
               // Without a session, the device id in the body signs the request.
               return std::vector<std::string>{fieldOf(body, "phone_device_no")};
             }),
             [this](const ApiCall& call) { return clientInfo(call); });
}

ApiAnswer AppRoutes::version(const ApiCall& call) {
  const auto release = releases_.find(call.field("app_type"));
  if (release == releases_.end()) return refuse(ApiState::notFound, "没有该平台的版本信息");
  AppRelease answered = release->second;
  // A copy is changed, so the cached release keeps its path. For example, "/app.apk" becomes the
  // caller's origin followed by "/app.apk", while absolute addresses pass unchanged.
  if (answered.appurl.starts_with('/')) answered.appurl = call.originOr(apiBaseUrl_) + answered.appurl;
  return ApiReply::success(appReleaseJson(answered));
}

ApiAnswer AppRoutes::clientInfo(const ApiCall& call) {
  kit::Value report = kit::Value::object();
  for (const auto& [name, value] : call.fields) {
    if (name != "token" && name != "sign") report[name] = value;  // never keep credentials
  }
  // A crash report is a few kilobytes; more, or more often, would only fill the disk.
  if (report.dump().size() > reportLimitBytes_) return refuse(ApiState::tooLarge, "崩溃报告过大");
  const RecordId accountId = call.session ? call.session->accountId : 0;
  // The session's device takes precedence over the field the body names.
  const std::string& device = call.session ? call.session->deviceNo : call.field("phone_device_no");
  constexpr double kDay = 24 * 3600;
  // The window is a rolling 24 hours: with a limit of 5 and 5 reports since now minus one day, the
  // next report is refused.
  if (store_.clientReportCount(device, call.now - kDay) >= static_cast<std::size_t>(reportsPerDevicePerDay_)) {
    return refuse(ApiState::badRequest, "今日提交的崩溃报告已达上限");
  }
  if (!store_.addClientReport(accountId, device, report, call.now)) return refuseUnsaved();
  return ApiReply::success({}, "提交成功");
}

}  // namespace school
