#pragma once

#include <string>

// The child in the growth headers. Missing fields read as empty.
struct KidCard {
  std::string name;
  std::string sex;        // "2" female
  std::string headerpic;  // a path on the image host
};
