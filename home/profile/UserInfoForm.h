#pragma once

#include <string>

#include "core/helpers/FormCheck.h"
#include "kit/foundation/Value.h"

// The own-profile form's values: the rows show them and the save reads them, so a row that was
// never built still saves what the profile holds.
class UserInfoForm {
 public:
  enum class Field { nickname, contactAddress, realname, birthday, tel, smsTel, shippingAddress };

  static UserInfoForm fromProfile(const kit::Value& profile);

  const std::string& value(Field field) const;
  void setValue(Field field, std::string text);
  // "1" male, "2" female, or as stored (possibly empty) until the person picks one.
  const std::string& sex() const { return sex_; }
  void setSex(std::string sex) { sex_ = std::move(sex); }
  // "男", "女" or empty.
  std::string sexText() const;
  const kit::Value& cards() const { return cards_; }
  void setCards(kit::Value cards);

  // Success, or the first rule the form breaks as the message to show; the phone rules are the
  // shared phone check's and are left to it.
  FormCheck check() const;
  // "/User/UpdateUser"'s fields; an empty avatar key keeps the stored avatar.
  kit::Value updateParams(const std::string& headerpic) const;

  // The stored profile with a reply's fields over it: a reply that lacks the ids or messaging
  // credentials keeps the stored ones.
  static kit::Value merged(const kit::Value& stored, const kit::Value& reply);

 private:
  std::string nickname_;
  std::string contactAddress_;
  std::string realname_;
  std::string birthday_;
  std::string tel_;
  std::string smsTel_;
  std::string shippingAddress_;
  std::string sex_;
  static std::string UserInfoForm::*memberOf(Field field);

  kit::Value cards_ = kit::Value::array();
};
