#pragma once

#include <string>

#include "kit/foundation/Value.h"

// The parameters of the requests made before a login (and of the logout), which carry their own
// "sign" over a fixed text beginning "key=" and the account salt, and no token.
class SelfSignedParams {
 public:
  // "/Version"
  static kit::Value version();
  // "/Login/login"; `passwordHash` is FuncPublic::pwdMD5 of the phone number and the password.
  static kit::Value login(const std::string& account, const std::string& passwordHash, const std::string& deviceNo,
                          const std::string& systemVersion);
  // "/Login/smscode"
  static kit::Value smscode(const std::string& tel);
  // "/Login/forgetpwd"
  static kit::Value forgetpwd(const std::string& tel, const std::string& passwordHash, const std::string& code);
  // "/Login/logout"
  static kit::Value logout(const std::string& token);

 private:
  SelfSignedParams() = delete;
};
