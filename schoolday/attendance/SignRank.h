#pragma once

#include <string>

// One child of today's sign-in ranking of the class. Missing fields read as empty.
struct SignRank {
  std::string name;
  std::string headerpic;  // a path on the image host
  std::string sex;        // "2" a girl; picks the placeholder avatar
};
