#include "core/records/UserData.h"

#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"
#include "core/http/UrlParameterEncoding.h"
#include "core/text/ObjectForKey.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/Toast.h"

namespace {

constexpr const char* kUserInfo = "mUserInfo";
constexpr const char* kUserToken = "mUserToken";
constexpr const char* kSchoolInfo = "mSchoolInfo";
constexpr const char* kLoginInfo = "loginInfo";
constexpr const char* kFirstRunMark = "LoadingV4";
// A crash report waits here until "/ClientInfo" accepted it, whoever is logged in.
constexpr const char* kCrashReport = "ExceptionError";

std::string userField(const char* key) {
  return FuncPublic::objTostr(objectForKey(FuncPublic::GetDefaultInfo(kUserInfo), key));
}

}  // namespace

void UserData::setUserData(const kit::Value& data, int flg) {
  FuncPublic::SaveDefaultInfo(data, kUserInfo);
  if (const auto cache = AppContext::current().userCache) cache->saveUserModel(data);
  if (flg != 1) return;

  const std::string token = FuncPublic::objTostr(objectForKey(data, "token"));
  if (!FuncPublic::isEmpty(token)) FuncPublic::SaveDefaultInfo(token, kUserToken);
  const auto text = [&](const char* key) { return FuncPublic::objTostr(objectForKey(data, key)); };
  FuncPublic::SaveDefaultInfo(kit::Value{{"id", text("kindergarten_id")},
                                         {"name", text("kindergarten_name")},
                                         {"class_name", text("class_name")},
                                         {"kid_name", text("kid_name")},
                                         {"kid_sex", text("kid_sex")},
                                         {"kid_headerpic", text("kid_headerpic")},
                                         {"kid_birthday", text("kid_birthday")}},
                              kSchoolInfo);
}

UserData UserData::getUserData() {
  const kit::Value info = FuncPublic::GetDefaultInfo(kUserInfo);
  const auto text = [&](const char* key) { return FuncPublic::objTostr(objectForKey(info, key)); };
  UserData user;
  user.ids = text("id");
  user.account = text("account");
  user.nickname = text("nickname");
  user.realname = text("realname");
  user.headerpic = text("headerpic");
  user.tel = text("tel");
  user.email = text("email");
  user.qq = text("qq");
  user.wx_openid = text("wx_openid");
  user.birthday = text("birthday");
  user.sex = text("sex");
  user.type = text("type");
  user.contact_address = text("contact_address");
  user.shipping_address = text("shipping_address");
  user.easemob_password = text("easemob_password");
  user.easemob_username = text("easemob_username");
  user.token = text("token");
  return user;
}

bool UserData::isLogin() {
  return !FuncPublic::GetDefaultInfo(kUserInfo).is_null() && !FuncPublic::GetDefaultInfo(kLoginInfo).is_null();
}

std::string UserData::getUserID() { return userField("id"); }

std::string UserData::getEaseUser() { return userField("easemob_username"); }

std::string UserData::getNickName() { return userField("nickname"); }

std::string UserData::getAccount() { return userField("account"); }

std::string UserData::getUtoken() {
  const kit::Value token = FuncPublic::GetDefaultInfo(kUserToken);
  return FuncPublic::isEmpty(token) ? std::string() : FuncPublic::objTostr(token);
}

void UserData::clearUser() {
  kit::UserDefaults& defaults = kit::UserDefaults::standard();
  const kit::Value everything = defaults.dictionaryRepresentation();
  for (const auto& [key, value] : everything.items()) {
    if (key != kLoginInfo && key != kFirstRunMark && key != kCrashReport) defaults.remove(key);
  }
  (void)defaults.synchronize();  // a failed write is logged and kept in memory for the next one
  kit::Application::shared().setApplicationIconBadgeNumber(0);
  if (const auto messaging = AppContext::current().messagingAccount) {
    messaging->logout([](const kit::Result<void>& loggedOut) {
      if (loggedOut) kit::log("退出成功");
    });
  }
}

void UserData::reEaseUser(const std::string& accountId) {
  PmrRequest::postUrl(PmrApi::easeMobInfoById(accountId), nullptr, [](const TrellHTTPResult& result) {
    if (PmrRequest::isOK(result, nullptr)) kit::Toast::show("请尝试重新登录");
  });
}
