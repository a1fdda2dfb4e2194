#pragma once

#include <string>

// A user's profile as the profile page shows it. Missing fields read as empty, and as 0.
struct UserProfile {
  std::string id;  // the account id the album and the growth-record switch name
  std::string nickname;
  std::string sex;        // "2" female
  std::string headerpic;  // a path on the image host
  int type = 0;           // a UserKind
  int flag = 0;           // 1: a friend
  // A teacher's.
  std::string job;
  std::string kindergarten_name;
  // A parent's.
  std::string kid_name;
  std::string relation;
  std::string kid_group;  // "0": the viewer may not see the own child's growth records, "1": may
  std::string contact_address;
};
