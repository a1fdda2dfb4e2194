#include "core/UserModelCache.h"

#include "core/UserModel.h"

void UserModelCache::saveUserModel(const kit::Value& user) { UserModel::saveUserModel(user); }
