#pragma once

#include <cstdint>
#include <string>

#include "kit/foundation/Value.h"

// The logged-in parent's child as its page shows it. Missing fields read as empty, and as 0.
struct KidProfile {
  // The child's dictionary as it came, kept whole as "mKidInfo".
  kit::Value kidic = kit::Value::object();
  std::string headerpic;  // a path on the image host
  std::string name;
  std::string sex;  // "1" boy, "2" girl
  std::string birthday;
  std::string relation;  // the parent's relation to the child
  // Numbers of the child's parents and relatives.
  std::int64_t parents = 0;
  std::int64_t friends = 0;
  std::string kindergarten;
  std::string class_name;
};
