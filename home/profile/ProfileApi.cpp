/*
 * Builds the request descriptors for the profile endpoints and reads their replies into the
 * profile records. Each request function only pairs a path with a parameter object; nothing is
 * sent here. The readers take the reply's data through PmrReply and copy named fields out as text
 * or integers. userProfile also saves the user through UserModel as a side effect, and the
 * two-argument ownProfile merges the reply into the stored profile before reading it through the
 * one-argument form.
 */
#include "home/profile/ProfileApi.h"

#include "core/api/PmrReply.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserModel.h"

// Sends an empty object as its parameters, as kidinfo does.
PmrApi::Call ProfileApi::userinfo() { return {"/User/userinfo", kit::Value::object()}; }

PmrApi::Call ProfileApi::updateUser(kit::Value params) { return {"/User/UpdateUser", std::move(params)}; }

PmrApi::Call ProfileApi::kidinfo() { return {"/User/kidinfo", kit::Value::object()}; }

PmrApi::Call ProfileApi::updateKid(kit::Value params) { return {"/User/updateKid", std::move(params)}; }

PmrApi::Call ProfileApi::addCard(const std::string& cardNo, const std::string& parentId) {
  return {"/user/addCard", {{"card_no", cardNo}, {"parent_id", parentId}}};
}

PmrApi::Call ProfileApi::delCard(const std::string& cardId) { return {"/user/delCard", {{"card_id", cardId}}}; }

PmrApi::Call ProfileApi::parentDetail(const std::string& parentId) {
  return {"/user/parentDetail", {{"parent_id", parentId}}};
}

PmrApi::Call ProfileApi::lookGrow(const std::string& friendId, bool hide) {
  // The flag goes as text: for example, hide=true sends {"friend_id": id, "flag": "1"}, and false
  // sends "0".
  return {"/grow/lookGrow", {{"friend_id", friendId}, {"flag", hide ? "1" : "0"}}};
}

UserProfile ProfileApi::userProfile(const kit::Value& reply) {
  const kit::Value user = PmrReply::dataDictionary(reply);
  // The user is saved before the fields are read, so the cache is updated whichever fields the
  // caller later uses.
  UserModel::saveUserModel(user);
  const auto text = [&user](const char* key) { return PmrReply::text(user, key); };
  // type and flag come back as integers and are narrowed to int; every other field is text.
  return {.id = text("id"),
          .nickname = text("nickname"),
          .sex = text("sex"),
          .headerpic = text("headerpic"),
          .type = static_cast<int>(PmrReply::integer(user, "type")),
          .flag = static_cast<int>(PmrReply::integer(user, "flag")),
          .job = text("job"),
          .kindergarten_name = text("kindergarten_name"),
          .kid_name = text("kid_name"),
          .relation = text("relation"),
          .kid_group = text("kid_group"),
          .contact_address = text("contact_address")};
}

ParentProfile ProfileApi::parentProfile(const kit::Value& reply) {
  const kit::Value parent = PmrReply::dataDictionary(reply);
  return {.id = PmrReply::text(parent, "id"),
          .name = PmrReply::text(parent, "name"),
          .tel = PmrReply::text(parent, "tel"),
          .relationship = PmrReply::text(parent, "relationship"),
          .card_no = FuncPublic::objToArray(PmrReply::field(parent, "card_no"))};
}

OwnProfile ProfileApi::ownProfile(const kit::Value& stored) {
  OwnProfile profile;
  // The stored value becomes a dictionary first, and headerpic and the form are both read from
  // that one dictionary, so they agree.
  profile.udic = FuncPublic::objToDic(stored);
  profile.headerpic = PmrReply::text(profile.udic, "headerpic");
  profile.form = UserInfoForm::fromProfile(profile.udic);
  return profile;
}

OwnProfile ProfileApi::ownProfile(const kit::Value& reply, const kit::Value& stored) {
  // The reply's data is merged over the stored value, and the merged result takes the same path as
  // a stored profile.
  return ownProfile(UserInfoForm::merged(stored, PmrReply::data(reply)));
}

KidProfile ProfileApi::storedKidProfile(const kit::Value& stored) {
  const kit::Value kid = FuncPublic::objToDic(stored);
  const auto text = [&kid](const char* key) { return PmrReply::text(kid, key); };
  // The whole dictionary is kept in kidic beside the fields read from it; parents and friends are
  // the two integer fields.
  return {.kidic = kid,
          .headerpic = text("headerpic"),
          .name = text("name"),
          .sex = text("sex"),
          .birthday = text("birthday"),
          .relation = text("relation"),
          .parents = PmrReply::integer(kid, "parents"),
          .friends = PmrReply::integer(kid, "friends"),
          .kindergarten = text("kindergarten"),
          .class_name = text("class_name")};
}

// A reply's child is read exactly like a stored one, from the reply's data.
KidProfile ProfileApi::kidProfile(const kit::Value& reply) { return storedKidProfile(PmrReply::data(reply)); }

kit::Value ProfileApi::addedCard(const kit::Value& reply, const std::string& cardNo) {
  // The id is the reply's data as it came, whatever its type; the number is the one the caller
  // passed in.
  return {{"id", PmrReply::data(reply)}, {"no", cardNo}};
}

std::vector<AttendanceCard> ProfileApi::cards(const kit::Value& stored) {
  std::vector<AttendanceCard> cards;
  // Order is kept, and each element is read by card below.
  for (const auto& card : FuncPublic::objToArray(stored)) cards.push_back(ProfileApi::card(card));
  return cards;
}

AttendanceCard ProfileApi::card(const kit::Value& stored) {
  // The stored value is kept whole next to the two text fields read from it.
  return {.id = PmrReply::text(stored, "id"), .no = PmrReply::text(stored, "no"), .stored = stored};
}
