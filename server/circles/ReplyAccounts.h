#pragma once

#include <map>

#include "server/store/SchoolRecords.h"

namespace school {

class SchoolStore;

// The accounts one reply names, each read once. One that no longer exists shows as a blank name.
class ReplyAccounts {
 public:
  explicit ReplyAccounts(const SchoolStore& store) : store_(store) {}

  const Account& of(RecordId id);

 private:
  const SchoolStore& store_;
  std::map<RecordId, Account> known_;
};

}  // namespace school
