#pragma once

#include <string>

// The password typed at the last login, kept in the keychain so that the login screen can fill
// it in again; the saved credentials "loginInfo" hold only its hash.
class LoginPassword {
 public:
  static void save(const std::string& password);
  // Empty when none is kept.
  static std::string saved();
  // After a password change the old one must not be offered again.
  static void forget();

 private:
  LoginPassword() = delete;
};
