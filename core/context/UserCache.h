#pragma once

#include "core/context/HookSlot.h"
#include "kit/foundation/Value.h"

// The local cache of users, which keeps the logged-in user's row current at every login. The
// store's owner installs it at start-up.
class UserCache : public HookSlot<UserCache> {
 public:
  virtual ~UserCache() = default;

  virtual void saveUserModel(const kit::Value& user) = 0;
};
