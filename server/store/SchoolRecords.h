#pragma once

#include <cstdint>
#include <string>

// Plain records of the service's data file, as the routes read and write them.
namespace school {

using RecordId = std::int64_t;

enum class UserType : int { parent = 0, teacher = 1, principal = 2 };

struct Account {
  RecordId id = 0;
  std::string account;       // the phone number the user logs in with
  std::string passwordHash;  // the application's 20-character hash, never the password
  UserType type = UserType::parent;
  std::string nickname;
  std::string realname;
  std::string headerpic;  // a path on the image host
  std::string sex;        // "1" male, "2" female
  std::string tel;
  std::string email;
  std::string qq;
  std::string wxOpenid;
  std::string birthday;  // "yyyy-MM-dd"
  std::string contactAddress;
  std::string shippingAddress;
  std::string easemobUsername;
  std::string easemobPassword;
  RecordId kindergartenId = 0;
  RecordId classId = 0;  // 0 for the principal
};

struct Kindergarten {
  RecordId id = 0;
  std::string name;
};

struct SchoolClass {
  RecordId id = 0;
  RecordId kindergartenId = 0;
  std::string name;
};

struct Kid {
  RecordId id = 0;
  RecordId parentId = 0;
  RecordId classId = 0;
  std::string name;
  std::string sex;
  std::string headerpic;
  std::string birthday;
};

// A login: the token itself is never stored, only its SHA-256.
struct Session {
  std::string tokenHash;
  RecordId accountId = 0;
  std::string deviceNo;
  double issuedAt = 0;
  double expiresAt = 0;
  bool ended = false;
};

struct ChatGroup {
  std::string groupId;  // the messaging service's group id
  RecordId kindergartenId = 0;
  std::string name;
  std::string description;
  std::string pic;
  std::string allowinvites;
  std::string membersonly;
  std::string isPublic;
};

struct GroupMember {
  std::string groupId;
  RecordId accountId = 0;
  std::string categ;          // "owner" or "member"
  std::string groupNickname;  // the member's own name in the group, may be empty
};

struct AppRelease {
  std::string appType;  // "ios"
  std::string version;
  std::string appurl;  // a web address, or a path on the service ("/Html5/...")
  std::string info;
  std::string update;  // "0" optional, anything else forced
};

}  // namespace school
