#include "core/api/PmrApi.h"

#include "core/api/SelfSignedParams.h"
#include "core/context/Settings.h"
#include "core/http/UrlParameterEncoding.h"

namespace {

std::string messagingUrl(const std::string& path) { return Settings::shared().apiBaseUrl() + "/EaseMob" + path; }

}  // namespace

PmrApi::Call PmrApi::version() { return {"/Version", SelfSignedParams::version()}; }

PmrApi::Call PmrApi::login(const std::string& account, const std::string& passwordHash, const std::string& deviceNo,
                           const std::string& systemVersion) {
  return {"/Login/login", SelfSignedParams::login(account, passwordHash, deviceNo, systemVersion)};
}

PmrApi::Call PmrApi::smscode(const std::string& tel) { return {"/Login/smscode", SelfSignedParams::smscode(tel)}; }

PmrApi::Call PmrApi::forgetpwd(const std::string& tel, const std::string& passwordHash, const std::string& code) {
  return {"/Login/forgetpwd", SelfSignedParams::forgetpwd(tel, passwordHash, code)};
}

PmrApi::Call PmrApi::updatepwd(const std::string& token, const std::string& oldHash, const std::string& newHash) {
  return {"/user/updatepwd", {{"token", token}, {"oldpwd", oldHash}, {"newpwd", newHash}}};
}

PmrApi::Call PmrApi::clientInfo(const kit::Value& report) { return {"/ClientInfo", report}; }

PmrApi::Call PmrApi::userInfo(const std::string& easemobUsername) {
  return {messagingUrl("/Index/info"), {{"username", easemobUsername}}};
}

PmrApi::Call PmrApi::easeMobInfoById(const std::string& accountId) {
  return {messagingUrl("/Index/getEaseMobInfoById?acc_id=" + encodedURLParameterString(accountId) + "&flag=0"),
          nullptr};
}
