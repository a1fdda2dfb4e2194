#pragma once

#include <string>

#include "chat/ListedUser.h"

// One of the child's family as the parents' and relatives' lists give them.
struct FamilyMember : ListedUser {
  std::string id;  // the parent's id, for the parent details
  std::string name;
};
