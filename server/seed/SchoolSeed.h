#pragma once

#include <vector>

#include "server/store/SchoolRecords.h"

namespace school {

// Everything a new data folder starts with, read from the seed file.
struct SchoolSeed {
  std::vector<Kindergarten> kindergartens;
  std::vector<SchoolClass> classes;
  std::vector<Account> accounts;
  std::vector<Kid> kids;
  std::vector<ChatGroup> groups;
  std::vector<GroupMember> members;
  std::vector<AppRelease> releases;
};

}  // namespace school
