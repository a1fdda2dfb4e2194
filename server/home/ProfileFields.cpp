/*
 * Turns the fields of the profile-editing forms into an OwnProfile or a KidChange, or into the
 * first refusal that applies. Fields are read from the call, and names and addresses are trimmed
 * first. Small checks then run in a fixed order, and each answers either an empty success or a
 * bad-request refusal. KIT_TRY returns the first refusal at once, so later fields go unchecked.
 * Empty optional fields pass, which lets a form leave them out.
 */
#include "server/home/ProfileFields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "kit/foundation/DateFormatter.h"
#include "server/media/OwnUploads.h"
#include "server/routing/ApiCall.h"
#include "server/routing/BlankText.h"
#include "server/routing/TextLimits.h"
#include "server/schoolday/MailboxFields.h"

namespace school {
namespace {

// The only relations a parent may choose; checkRelation compares the whole string against each
// entry.
constexpr std::array<std::string_view, 13> kRelations = {"爸爸", "妈妈", "爷爷", "奶奶", "外公", "外婆", "叔叔",
                                                         "阿姨", "舅舅", "舅妈", "伯伯", "伯母", "其他"};

using Check = kit::Result<void, ApiRefusal>;

kit::Failure<ApiRefusal> refusal(const char* msg) { return refuse(ApiState::badRequest, msg); }

Check checkName(const std::string& name, const char* empty, StoredText field) {
  if (isBlank(name)) return refusal(empty);
  return withinLimit(field, name);
}

// Exactly 11 bytes, each an ASCII digit. The unsigned char cast keeps std::isdigit defined for
// bytes above 127, such as those of UTF-8 text, and those bytes then fail.
bool isPhone(const std::string& text) {
  return text.size() == 11 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

Check checkPhone(const std::string& text) {
  if (text.empty() || isPhone(text)) return {};
  return refusal("请输入正确的手机号码");
}

// An empty birthday is allowed; a given one is a real "yyyy-MM-dd" day, not after today.
Check checkBirthday(const std::string& text, double now) {
  if (text.empty()) return {};
  const kit::DateFormatter day("yyyy-MM-dd");
  const auto date = day.dateFromString(text);
  // Formatting the parsed date back must give the very same text. So only a day written exactly as
  // the format writes it passes, and text the parser accepts loosely is refused.
  if (!date || day.stringFromDate(*date) != text) return refusal("生日格式错误");
  // Same-width "yyyy-MM-dd" strings order like their dates, so a plain string compare works. For
  // example, "2024-06-01" against today's "2024-05-31" is later and is refused.
  if (text > day.stringFromDate(now)) return refusal("生日不能晚于今天");
  return {};
}

Check checkSex(const std::string& sex) {
  if (sex == "1" || sex == "2") return {};
  return refusal("请选择性别");
}

// Empty keeps the stored relation: a parent who never chose one.
Check checkRelation(const std::string& relation) {
  if (relation.empty() || std::find(kRelations.begin(), kRelations.end(), relation) != kRelations.end()) return {};
  return refusal("请选择与孩子的关系");
}

// Empty keeps the stored avatar; otherwise the caller's own upload under the folder.
Check checkAvatar(const std::string& key, std::string_view folder, const MediaFolder& media, const ApiCall& call) {
  // OwnUploads is built over the folder and the session's account, so a key uploaded by another
  // account is refused.
  if (key.empty() || OwnUploads{media, folder, call.session->accountId}.contains(key)) return {};
  return refusal("头像不存在，请重新上传");
}

Check checkAddress(const std::string& text) { return withinLimit(StoredText::address, text); }

}  // namespace

kit::Result<OwnProfile, ApiRefusal> ownProfileFrom(const ApiCall& call, const MediaFolder& media) {
  OwnProfile profile{call.field("headerpic"),
                     trimmedText(call.field("nickname")),
                     trimmedText(call.field("realname")),
                     call.field("sex"),
                     call.field("birthday"),
                     trimmedText(call.field("contact_address")),
                     trimmedText(call.field("shipping_address")),
                     call.field("tel")};
  KIT_TRY(checkName(profile.nickname, "请输入昵称", StoredText::nickname));
  KIT_TRY(checkName(profile.realname, "请输入姓名", StoredText::realname));
  KIT_TRY(checkSex(profile.sex));
  KIT_TRY(checkBirthday(profile.birthday, call.now));
  KIT_TRY(checkPhone(profile.tel));
  // sms_tel is checked like tel but is not part of the profile; the update route stores it on its
  // own.
  KIT_TRY(checkPhone(call.field("sms_tel")));
  KIT_TRY(checkAddress(profile.contactAddress));
  KIT_TRY(checkAddress(profile.shippingAddress));
  KIT_TRY(checkAvatar(profile.headerpic, kOwnAvatarFolder, media, call));
  return profile;
}

kit::Result<KidChange, ApiRefusal> kidChangeFrom(const ApiCall& call, const MediaFolder& media) {
  KidChange change{{call.field("headerpic"), call.field("sex"), call.field("birthday")}, call.field("relation")};
  KIT_TRY(checkSex(change.kid.sex));
  KIT_TRY(checkBirthday(change.kid.birthday, call.now));
  KIT_TRY(checkRelation(change.relation));
  KIT_TRY(checkAvatar(change.kid.headerpic, kKidAvatarFolder, media, call));
  return change;
}

}  // namespace school
