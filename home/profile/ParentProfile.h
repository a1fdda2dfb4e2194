#pragma once

#include <string>

#include "kit/foundation/Value.h"

// Another parent of the child, as the parent's page lists them. Missing fields read as empty.
struct ParentProfile {
  std::string id;
  std::string name;
  std::string tel;
  std::string relationship;
  // The parent's attendance cards, an array as the card list takes it.
  kit::Value card_no = kit::Value::array();
};
