#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Value.h"
#include "server/store/SchoolRecords.h"

// Records as the application reads them: every value a text, keys as the server names them.
namespace school {

struct LoginSchool {
  std::optional<Kindergarten> kindergarten;
  std::optional<SchoolClass> schoolClass;
  std::optional<Kid> kid;
};

// The logged-in user's dictionary of the login reply, messaging account and school included.
kit::Value loginUserJson(const Account& account, const LoginSchool& school);
// Another user, as lists and look-ups show them.
kit::Value userJson(const Account& account);
kit::Value chatGroupJson(const ChatGroup& group);
kit::Value groupMemberJson(const GroupMember& member, const Account& account);
kit::Value appReleaseJson(const AppRelease& release);

// A time (seconds since 1970) as the replies write it: "yyyy-MM-dd HH:mm:ss", or whole seconds.
std::string timeText(double time);
std::string secondsText(double time);

}  // namespace school
