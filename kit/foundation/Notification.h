#pragma once

#include <any>
#include <string>

#include "kit/foundation/Value.h"

namespace kit {

// What an observer receives. `object` is whatever the poster passed: a row, a number, a text...
struct Notification {
  std::string name;
  std::any object;
  Value userInfo;
};

}  // namespace kit
