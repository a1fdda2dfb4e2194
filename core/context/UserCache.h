#pragma once

#include "kit/foundation/Value.h"

// The local cache of users, which keeps the logged-in user's row current at every login. The
// application puts it into the application context at start-up.
class UserCache {
 public:
  virtual ~UserCache() = default;

  virtual void saveUserModel(const kit::Value& user) = 0;
};
