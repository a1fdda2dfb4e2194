#pragma once

#include "core/context/UserCache.h"

// Serves the login state's user cache from the UserModel rows; saves nothing while no store is open.
class UserModelCache final : public UserCache {
 public:
  void saveUserModel(const kit::Value& user) override;
};
