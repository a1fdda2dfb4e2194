#include "server/home/ProfileFields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "kit/foundation/DateFormatter.h"
#include "server/media/OwnUploads.h"
#include "server/routing/ApiCall.h"
#include "server/routing/BlankText.h"
#include "server/routing/TextLimits.h"
#include "server/schoolday/MailboxFields.h"

namespace school {
namespace {

constexpr std::array<std::string_view, 13> kRelations = {"爸爸", "妈妈", "爷爷", "奶奶", "外公", "外婆", "叔叔",
                                                         "阿姨", "舅舅", "舅妈", "伯伯", "伯母", "其他"};

using Refusal = std::optional<std::string>;

Refusal checkName(const std::string& name, const char* empty, StoredText field) {
  if (isBlank(name)) return empty;
  return tooLong(field, name);
}

bool isPhone(const std::string& text) {
  return text.size() == 11 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

Refusal checkPhone(const std::string& text) {
  if (text.empty() || isPhone(text)) return std::nullopt;
  return "请输入正确的手机号码";
}

// An empty birthday is allowed; a given one is a real "yyyy-MM-dd" day, not after today.
Refusal checkBirthday(const std::string& text, double now) {
  if (text.empty()) return std::nullopt;
  const kit::DateFormatter day("yyyy-MM-dd");
  const auto date = day.dateFromString(text);
  if (!date || day.stringFromDate(*date) != text) return "生日格式错误";
  if (text > day.stringFromDate(now)) return "生日不能晚于今天";
  return std::nullopt;
}

Refusal checkSex(const std::string& sex) {
  if (sex == "1" || sex == "2") return std::nullopt;
  return "请选择性别";
}

// Empty keeps the stored avatar; otherwise the caller's own upload under the folder.
Refusal checkAvatar(const std::string& key, std::string_view folder, const MediaFolder& media, const ApiCall& call) {
  if (key.empty() || OwnUploads{media, folder, call.session->accountId}.contains(key)) return std::nullopt;
  return "头像不存在，请重新上传";
}

Refusal checkAddress(const std::string& text) { return tooLong(StoredText::address, text); }

template <typename... Checks>
Refusal firstOf(Checks&&... checks) {
  Refusal refusal;
  ((refusal = refusal ? refusal : checks()), ...);
  return refusal;
}

}  // namespace

kit::Result<OwnProfile, std::string> ownProfileFrom(const ApiCall& call, const MediaFolder& media) {
  OwnProfile profile{call.field("headerpic"),
                     trimmedText(call.field("nickname")),
                     trimmedText(call.field("realname")),
                     call.field("sex"),
                     call.field("birthday"),
                     trimmedText(call.field("contact_address")),
                     trimmedText(call.field("shipping_address")),
                     call.field("tel")};
  const auto refusal = firstOf(
      [&] { return checkName(profile.nickname, "请输入昵称", StoredText::nickname); },
      [&] { return checkName(profile.realname, "请输入姓名", StoredText::realname); },
      [&] { return checkSex(profile.sex); }, [&] { return checkBirthday(profile.birthday, call.now); },
      [&] { return checkPhone(profile.tel); }, [&] { return checkPhone(call.field("sms_tel")); },
      [&] { return checkAddress(profile.contactAddress); }, [&] { return checkAddress(profile.shippingAddress); },
      [&] { return checkAvatar(profile.headerpic, kOwnAvatarFolder, media, call); });
  if (refusal) return kit::failure(*refusal);
  return profile;
}

kit::Result<KidChange, std::string> kidChangeFrom(const ApiCall& call, const MediaFolder& media) {
  KidChange change{{call.field("headerpic"), call.field("sex"), call.field("birthday")}, call.field("relation")};
  const auto refusal =
      firstOf([&] { return checkSex(change.kid.sex); }, [&] { return checkBirthday(change.kid.birthday, call.now); },
              [&]() -> Refusal {
                // Empty keeps the stored relation: a parent who never chose one.
                if (change.relation.empty()) return std::nullopt;
                if (std::find(kRelations.begin(), kRelations.end(), change.relation) != kRelations.end())
                  return std::nullopt;
                return "请选择与孩子的关系";
              },
              [&] { return checkAvatar(change.kid.headerpic, kKidAvatarFolder, media, call); });
  if (refusal) return kit::failure(*refusal);
  return change;
}

}  // namespace school
