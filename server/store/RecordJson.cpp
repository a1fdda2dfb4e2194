/*
 * Turns stored records into the JSON dictionaries the replies carry. Ids and user types become
 * decimal strings through the two text overloads, while other members go in as the records hold
 * them. loginUserJson starts from userJson and adds the account's private contact fields and the
 * school, class and kid linked to it. timeText and secondsText format times for the same replies.
 */
#include "server/store/RecordJson.h"

#include <string>

#include "kit/foundation/DateFormatter.h"

namespace school {
namespace {

std::string text(RecordId id) { return std::to_string(id); }
// The enumeration's underlying number as text: a type whose value is 2 gives "2".
std::string text(UserType type) { return std::to_string(static_cast<int>(type)); }

}  // namespace

kit::Value userJson(const Account& account) {
  return {
      {"id", text(account.id)},         {"account", account.account},
      {"nickname", account.nickname},   {"realname", account.realname},
      {"headerpic", account.headerpic}, {"sex", account.sex},
      {"type", text(account.type)},     {"easemob_username", account.easemobUsername},
  };
}

kit::Value loginUserJson(const Account& account, const LoginSchool& school) {
  kit::Value user = userJson(account);
  user["tel"] = account.tel;
  user["email"] = account.email;
  user["qq"] = account.qq;
  user["wx_openid"] = account.wxOpenid;
  user["birthday"] = account.birthday;
  user["contact_address"] = account.contactAddress;
  user["shipping_address"] = account.shippingAddress;
  user["easemob_password"] = account.easemobPassword;
  // A missing kindergarten, class or kid sets its keys to empty strings rather than leaving them
  // out, so the dictionary always has the same keys.
  user["kindergarten_id"] = school.kindergarten ? text(school.kindergarten->id) : "";
  user["kindergarten_name"] = school.kindergarten ? school.kindergarten->name : "";
  user["class_id"] = school.schoolClass ? text(school.schoolClass->id) : "";
  user["class_name"] = school.schoolClass ? school.schoolClass->name : "";
  user["kid_id"] = school.kid ? text(school.kid->id) : "";
  user["kid_name"] = school.kid ? school.kid->name : "";
  user["kid_sex"] = school.kid ? school.kid->sex : "";
  user["kid_headerpic"] = school.kid ? school.kid->headerpic : "";
  user["kid_birthday"] = school.kid ? school.kid->birthday : "";
  return user;
}

kit::Value chatGroupJson(const ChatGroup& group) {
  return {
      {"id", group.groupId},
      {"name", group.name},
      {"description", group.description},
      {"pic", group.pic},
      {"allowinvites", group.allowinvites},
      {"membersonly", group.membersonly},
      {"public", group.isPublic},
  };
}

kit::Value groupMemberJson(const GroupMember& member, const Account& account) {
  return {
      {"account_id", text(account.id)},
      {"type", text(account.type)},
      {"em_username", account.easemobUsername},
      {"categ", member.categ},
      {"my_group_nickename", member.groupNickname},
      {"nickname", account.nickname},
      {"account", account.account},
      {"headerpic", account.headerpic},
      {"sex", account.sex},
  };
}

kit::Value appReleaseJson(const AppRelease& release) {
  return {{"version", release.version}, {"appurl", release.appurl}, {"info", release.info}, {"update", release.update}};
}

// A formatter with the pattern "yyyy-MM-dd HH:mm:ss" is made on each call.
std::string timeText(double time) { return kit::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(time); }

// The cast truncates toward zero: 1700000000.9 gives "1700000000" and −1.5 gives "-1".
std::string secondsText(double time) { return std::to_string(static_cast<long long>(time)); }

}  // namespace school
