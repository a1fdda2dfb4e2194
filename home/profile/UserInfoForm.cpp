/*
 * Reads, edits, checks and serializes the values of the own-profile form. fromProfile copies each
 * text field out of a stored or replied profile, and value and setValue reach one of the seven
 * Field strings through the member pointer that memberOf picks. check tests the nickname, then the
 * real name, then the sex, and stops at the first refusal. updateParams turns the fields into the
 * update request body, and merged lays a reply's keys over the stored profile.
 */
#include "home/profile/UserInfoForm.h"

#include "core/api/PmrReply.h"
#include "core/helpers/FuncPublic.h"
#include "core/text/Utf8Text.h"

namespace {

// The limit on the nickname and the real name, counted by Utf8Text::length: a name of length 13 is
// refused.
constexpr std::size_t kMostNameCharacters = 12;

FormCheck checkName(const std::string& name, const char* empty, const char* tooLong) {
  // Emptiness is tested first, so an empty name gets the "enter" message and never the "too long"
  // one.
  if (FuncPublic::isEmpty(name)) return formRefusal(empty);
  if (Utf8Text::length(name) > kMostNameCharacters) return formRefusal(tooLong);
  return {};
}

}  // namespace

UserInfoForm UserInfoForm::fromProfile(const kit::Value& profile) {
  const auto text = [&profile](const char* key) { return PmrReply::text(profile, key); };
  UserInfoForm form;
  form.nickname_ = text("nickname");
  form.contactAddress_ = text("contact_address");
  form.realname_ = text("realname");
  form.birthday_ = text("birthday");
  form.tel_ = text("tel");
  form.smsTel_ = text("sms_tel");
  form.shippingAddress_ = text("shipping_address");
  form.sex_ = text("sex");
  // Cards go through setCards so they pass the same objToArray conversion as later card updates.
  form.setCards(PmrReply::field(profile, "card_no"));
  return form;
}

const std::string& UserInfoForm::value(Field field) const { return this->*memberOf(field); }

void UserInfoForm::setValue(Field field, std::string text) { this->*memberOf(field) = std::move(text); }

// One switch serves both value and setValue; sex and cards are not Field values and have their own
// accessors.
std::string UserInfoForm::*UserInfoForm::memberOf(Field field) {
  switch (field) {
    case Field::nickname: return &UserInfoForm::nickname_;
    case Field::contactAddress: return &UserInfoForm::contactAddress_;
    case Field::realname: return &UserInfoForm::realname_;
    case Field::birthday: return &UserInfoForm::birthday_;
    case Field::tel: return &UserInfoForm::tel_;
    case Field::smsTel: return &UserInfoForm::smsTel_;
    case Field::shippingAddress: return &UserInfoForm::shippingAddress_;
  }
  // Reached only for a value that matches no enumerator, which falls back to the nickname.
  return &UserInfoForm::nickname_;
}

std::string UserInfoForm::sexText() const {
  // Any stored value other than "1" or "2" reads as empty here, and check refuses it.
  if (sex_ == "1") return "男";
  if (sex_ == "2") return "女";
  return {};
}

void UserInfoForm::setCards(kit::Value cards) { cards_ = FuncPublic::objToArray(cards); }

FormCheck UserInfoForm::check() const {
  KIT_TRY(checkName(nickname_, "请输入昵称", "昵称输入字数过长"));
  KIT_TRY(checkName(realname_, "请输入姓名", "姓名输入字数过长"));
  // Never chosen and never stored: sending a guess would change the profile.
  if (sex_ != "1" && sex_ != "2") return formRefusal("请选择性别");
  return {};
}

// Sex goes out exactly as stored, and check has already limited it to "1" or "2"; the cards are
// not part of this request.
kit::Value UserInfoForm::updateParams(const std::string& headerpic) const {
  return {{"headerpic", headerpic},
          {"realname", realname_},
          {"nickname", nickname_},
          {"sex", sex_},
          {"birthday", birthday_},
          {"contact_address", contactAddress_},
          {"shipping_address", shippingAddress_},
          {"tel", tel_},
          {"sms_tel", smsTel_}};
}

kit::Value UserInfoForm::merged(const kit::Value& stored, const kit::Value& reply) {
  kit::Value profile = FuncPublic::objToDic(stored);
  const kit::Value changes = FuncPublic::objToDic(reply);
  // Reply keys overwrite and stored-only keys stay: stored {id:7, nickname:"a"} with reply
  // {nickname:"b"} gives {id:7, nickname:"b"}.
  for (const auto& [key, value] : changes.items()) profile[key] = value;
  return profile;
}
