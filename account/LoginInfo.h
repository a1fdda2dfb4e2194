#pragma once

#include <string>

// The saved credentials "loginInfo" that the silent re-login reads: the phone number and the
// password hash. The typed password itself is kept in the keychain (LoginPassword), never here.
class LoginInfo {
 public:
  static void save(const std::string& name, const std::string& passwordHash);
  // The phone number of the last login; empty when none is saved.
  static std::string name();

 private:
  LoginInfo() = delete;
};
