#pragma once

#include <string>

#include "server/store/SchoolRecords.h"

namespace school {

// What a user changes on their own profile. An empty headerpic keeps the stored avatar.
struct OwnProfile {
  std::string headerpic;
  std::string nickname;
  std::string realname;
  std::string sex;  // "1" or "2"
  std::string birthday;
  std::string contactAddress;
  std::string shippingAddress;
  std::string tel;
};

// What a parent changes on their child. An empty headerpic keeps the stored avatar.
struct KidProfile {
  std::string headerpic;
  std::string sex;  // "1" or "2"
  std::string birthday;
};

enum class KinRole { parent, relative };

// Someone close to a child: a parent (the child's own parent account among them) or a relative,
// with their relation to the child.
struct Kin {
  RecordId accountId = 0;
  RecordId kidId = 0;
  KinRole role = KinRole::parent;
  std::string relation;
};

// The parts of a profile that the account records do not keep.
struct ProfileExtra {
  RecordId accountId = 0;
  std::string smsTel;
  std::string job;  // a teacher's job title
};

// An attendance card bound to an account; a card number is bound to one account only.
struct Card {
  RecordId id = 0;
  RecordId accountId = 0;
  std::string no;
};

}  // namespace school
