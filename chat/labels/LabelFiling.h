#pragma once

#include <string>
#include <vector>

#include "chat/contacts/FriendModel.h"

// The label screens change a cached friend's label only after the server agreed; "-1" files a
// friend under no label.
inline constexpr const char* noLabelId = "-1";

// Sets each friend's label and saves the store once.
void fileFriendsUnder(std::vector<FriendModel> friends, const std::string& labelId);
