/*
 * Ends a login in three possible ways. Data without a messaging account shows the given text and
 * asks for a repair; a context without a messaging client stores the login at once; otherwise the
 * stored login waits for the messaging sign-in to succeed.
 */
#include "core/records/LoginFinisher.h"

#include <utility>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "core/text/ObjectForKey.h"
#include "kit/foundation/Log.h"
#include "kit/ui/Toast.h"

namespace {

std::string messagingUserName(const kit::Value& data) {
  return FuncPublic::objTostr(objectForKey(data, "easemob_username"));
}

std::string messagingPassword(const kit::Value& data) {
  return FuncPublic::objTostr(objectForKey(data, "easemob_password"));
}

void storeLogin(const kit::Value& data) {
  kit::log("登录成功");
  UserData::setUserData(data, 1);
}

}  // namespace

bool LoginFinisher::hasMessagingAccount(const kit::Value& data) {
  // Both the user name and the password must be non-empty.
  return !FuncPublic::isEmpty(messagingUserName(data)) && !FuncPublic::isEmpty(messagingPassword(data));
}

void LoginFinisher::finish(const kit::Value& data, const std::string& missingAccountText, Completion done) {
  if (!hasMessagingAccount(data)) {
    kit::Toast::show(missingAccountText);
    UserData::reEaseUser(FuncPublic::objTostr(objectForKey(data, "id")));
    done(Outcome::missingMessagingAccount);
    return;
  }
  const auto messaging = AppContext::current().messagingAccount;
  // Without a messaging client nothing is signed in and the login is stored straight away.
  if (!messaging) {
    storeLogin(data);
    done(Outcome::loggedIn);
    return;
  }
  messaging->login(messagingUserName(data), messagingPassword(data),
                   [data, done = std::move(done)](const kit::Result<void>& loggedIn) {
                     if (!loggedIn) {
                       kit::Toast::show(loggedIn.error().description);
                       done(Outcome::messagingFailed);
                       return;
                     }
                     storeLogin(data);
                     done(Outcome::loggedIn);
                   });
}
