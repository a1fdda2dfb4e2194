#pragma once

#include <string>

// The home header's card: the child's kindergarten and class, name, age and avatar.
struct SchoolCard {
  std::string id;    // the kindergarten's
  std::string name;  // the kindergarten's
  std::string class_name;
  std::string kid_name;
  std::string kid_birthday;   // "yyyy-MM-dd"
  std::string kid_sex;        // "2" female
  std::string kid_headerpic;  // a path on the image host
};
