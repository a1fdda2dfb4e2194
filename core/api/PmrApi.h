#pragma once

#include <string>

#include "kit/foundation/Value.h"

// The core's requests of the school API: each one's path and parameters, for PmrRequest::postUrl.
// Values that travel in a query are escaped, so a value can add or change no parameter.
class PmrApi {
 public:
  struct Call {
    std::string path;  // under "/Mobilev4" on the API host, or a full URL
    kit::Value params;
  };

  // "/Version", signed by itself.
  static Call version();
  // "/Login/login", signed by itself; `passwordHash` is FuncPublic::pwdMD5 of the phone number
  // and the password.
  static Call login(const std::string& account, const std::string& passwordHash, const std::string& deviceNo,
                    const std::string& systemVersion);
  // "/Login/smscode", signed by itself.
  static Call smscode(const std::string& tel);
  // "/Login/forgetpwd", signed by itself.
  static Call forgetpwd(const std::string& tel, const std::string& passwordHash, const std::string& code);
  // "/user/updatepwd" with both password hashes.
  static Call updatepwd(const std::string& token, const std::string& oldHash, const std::string& newHash);
  // "/Login/logout" of `token`, signed by itself.
  static Call logout(const std::string& token);
  // "/Oss/credential": the signed-in login's short-lived right to put its uploads.
  static Call uploadCredential();
  // "/share/info": what sharing the application shares.
  static Call shareInfo();
  // "/feedback" with the text, the contact phone and the uploaded photos' object keys.
  static Call feedback(const std::string& content, const std::string& tel, const kit::Value& objectKeys);
  // "/ClientInfo" with a stored crash report.
  static Call clientInfo(const kit::Value& report);
  // The user profile of a messaging user name, on the messaging side of the API.
  static Call userInfo(const std::string& easemobUsername);
  // The messaging account of an account id, which the server sends again to the messaging client.
  static Call easeMobInfoById(const std::string& accountId);

 private:
  PmrApi() = delete;
};
