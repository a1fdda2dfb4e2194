#pragma once

#include <cstddef>
#include <string>

#include "server/store/ReadThroughCache.h"
#include "server/store/SchoolRecords.h"

namespace school {

// Accounts read lately, by each key they are looked up by. Nearly every request reads its
// caller's account and often another, while accounts change seldom: every write of one forgets
// them all, after it has landed.
struct AccountCache {
  explicit AccountCache(std::size_t capacity) : byId(capacity), byPhone(capacity), byMessagingName(capacity) {}

  void forgetAll() {
    byId.forgetAll();
    byPhone.forgetAll();
    byMessagingName.forgetAll();
  }

  ReadThroughCache<RecordId, Account> byId;
  ReadThroughCache<std::string, Account> byPhone;
  ReadThroughCache<std::string, Account> byMessagingName;
};

}  // namespace school
