#include "core/records/UserModelCache.h"

#include "core/records/UserModel.h"

void UserModelCache::saveUserModel(const kit::Value& user) { UserModel::saveUserModel(user); }
