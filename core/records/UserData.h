#pragma once

#include <string>

#include "kit/foundation/Value.h"

// The stored login state (user defaults "mUserInfo", "mUserToken", "mSchoolInfo", with the saved
// credentials "loginInfo"), and a value object with the logged-in user's fields as text.
class UserData {
 public:
  std::string ids;
  std::string account;
  std::string nickname;
  std::string realname;
  std::string headerpic;
  std::string tel;
  std::string email;
  std::string qq;
  std::string wx_openid;
  std::string birthday;
  std::string sex;   // "1" male, "2" female
  std::string type;  // "0" parent, "1" teacher, "2" principal
  std::string contact_address;
  std::string shipping_address;
  std::string easemob_password;
  std::string easemob_username;
  std::string token;

  // Stores a login reply's "data": flag 1 after a login (also the token and the school), 0 after
  // a profile change.
  static void setUserData(const kit::Value& data, int flg);
  // The logged-in user's fields; all empty when logged out.
  static UserData getUserData();
  static bool isLogin();
  static std::string getUserID();
  static std::string getEaseUser();
  static std::string getNickName();
  static std::string getAccount();
  static std::string getUtoken();
  // Forgets the login: every user default but the credentials and the first-run mark, the icon
  // badge and the messaging session.
  static void clearUser();
  // Asks the server to repair the messaging account of `accountId`.
  static void reEaseUser(const std::string& accountId);
};
