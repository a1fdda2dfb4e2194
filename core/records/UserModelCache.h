#pragma once

#include "core/context/UserCache.h"

// Serves the login state's user cache from the UserModel rows: main installs one at start-up,
// once the store is open (UserCache::install(std::make_shared<UserModelCache>())).
class UserModelCache final : public UserCache {
 public:
  void saveUserModel(const kit::Value& user) override;
};
