#include "core/api/PmrApi.h"

#include "core/api/MessagingUrl.h"
#include "core/api/SelfSignedParams.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "core/text/ObjectForKey.h"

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

PmrApi::Call PmrApi::logout(const std::string& token) { return {"/Login/logout", SelfSignedParams::logout(token)}; }

PmrApi::Call PmrApi::uploadCredential() { return {"/Oss/credential", kit::Value::object()}; }

PmrApi::Call PmrApi::shareInfo() { return {"/share/info", kit::Value::object()}; }

PmrApi::Call PmrApi::feedback(const std::string& content, const std::string& tel, const kit::Value& objectKeys) {
  kit::Value params{
      {"app_type", "ios"}, {"content", content}, {"tel", tel}, {"reslist", objectKeys.dump()}, {"res_type", "0"}};
  // The service takes both from the session; they go along as the client always sent them.
  const std::string schoolId = FuncPublic::objTostr(objectForKey(FuncPublic::GetDefaultInfo("mSchoolInfo"), "id"));
  if (!schoolId.empty()) params["kindergarten_id"] = schoolId;
  if (const std::string accountId = UserData::getUserID(); !accountId.empty()) params["account_id"] = accountId;
  return {"/feedback", std::move(params)};
}

PmrApi::Call PmrApi::clientInfo(const kit::Value& report) { return {"/ClientInfo", report}; }

PmrApi::Call PmrApi::userInfo(const std::string& easemobUsername) {
  return {MessagingUrl::of("/Index/info"), {{"username", easemobUsername}}};
}

PmrApi::Call PmrApi::easeMobInfoById(const std::string& accountId) {
  return {MessagingUrl::of("/Index/getEaseMobInfoById?acc_id=%@&flag=0", {accountId}), nullptr};
}
