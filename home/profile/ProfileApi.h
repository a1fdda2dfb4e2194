#pragma once

#include <string>
#include <vector>

#include "core/api/PmrApi.h"
#include "home/cards/AttendanceCard.h"
#include "home/profile/KidProfile.h"
#include "home/profile/OwnProfile.h"
#include "home/profile/ParentProfile.h"
#include "home/profile/UserProfile.h"

// The profile editors' requests of the school API, for PmrRequest::postUrl, and the readers that
// turn their replies into the records the profile pages hold.
class ProfileApi {
 public:
  // "/User/userinfo": the logged-in user's own profile.
  static PmrApi::Call userinfo();
  // "/User/UpdateUser": the own profile's form fields.
  static PmrApi::Call updateUser(kit::Value params);
  // "/User/kidinfo": the logged-in parent's child.
  static PmrApi::Call kidinfo();
  // "/User/updateKid": the child's avatar, sex and birthday and the parent's relation to it.
  static PmrApi::Call updateKid(kit::Value params);
  // "/user/parentDetail": another parent of the child.
  static PmrApi::Call parentDetail(const std::string& parentId);
  // "/user/addCard": binds a card number to the user ("" parent id) or to another parent of the child.
  static PmrApi::Call addCard(const std::string& cardNo, const std::string& parentId);
  // "/user/delCard": removes one card.
  static PmrApi::Call delCard(const std::string& cardId);
  // "/grow/lookGrow": `hide` keeps the own child's growth records from the user with that account id.
  static PmrApi::Call lookGrow(const std::string& friendId, bool hide);

  // A "/friend/detail" reply's profile, also cached as a user.
  static UserProfile userProfile(const kit::Value& reply);
  // A "/user/parentDetail" reply's parent.
  static ParentProfile parentProfile(const kit::Value& reply);
  // The own profile as "mUserInfo" keeps it.
  static OwnProfile ownProfile(const kit::Value& stored);
  // A "/User/userinfo" or "/User/UpdateUser" reply's profile over the stored one: a reply that
  // lacks the ids or messaging credentials keeps the stored ones.
  static OwnProfile ownProfile(const kit::Value& reply, const kit::Value& stored);
  // The child as "mKidInfo" keeps it.
  static KidProfile storedKidProfile(const kit::Value& stored);
  // A "/User/kidinfo" or "/User/updateKid" reply's child.
  static KidProfile kidProfile(const kit::Value& reply);
  // A "/user/addCard" reply's card: {"id": the server's id as it came, "no": the number as typed}.
  static kit::Value addedCard(const kit::Value& reply, const std::string& cardNo);
  // A stored card list's cards, in order; a list that is no array has none.
  static std::vector<AttendanceCard> cards(const kit::Value& stored);
  // A stored card, kept as it came beside what it reads.
  static AttendanceCard card(const kit::Value& stored);

 private:
  ProfileApi() = delete;
};
