#include "core/records/UserModelCache.h"

#include "core/records/UserModel.h"
#include "kit/data/Store.h"

void UserModelCache::saveUserModel(const kit::Value& user) {
  // The store may have failed to open at start-up: nothing is cached in that run.
  if (kit::Store::hasDefaultStore()) UserModel::saveUserModel(user);
}
