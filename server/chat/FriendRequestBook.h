#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/routing/ApiRefusal.h"
#include "server/store/SchoolRecords.h"

namespace kit {
class EntityDescription;
}

namespace school {

class SchoolDatabase;
class SchoolTransaction;

// One user's request to become another's friend, and whether the other accepted it.
struct FriendRequestRecord {
  RecordId fromId = 0;
  RecordId toId = 0;
  std::string remark;
  bool accepted = false;

  bool operator==(const FriendRequestRecord&) const = default;
};

// The friend requests; one request per direction and pair, the
// latest remark kept.
class FriendRequestBook {
 public:
  static constexpr const char* noSuchRequestMessage = "没有找到该好友请求";

  explicit FriendRequestBook(SchoolDatabase& database);
  ~FriendRequestBook();
  FriendRequestBook(const FriendRequestBook&) = delete;
  FriendRequestBook& operator=(const FriendRequestBook&) = delete;

  bool isEmpty() const;
  // All or nothing; a pair already stored in the same direction is kept as it was.
  kit::Result<void> insert(const std::vector<FriendRequestRecord>& requests);
  // The requests the account received, newest first.
  std::vector<FriendRequestRecord> receivedBy(RecordId account) const;
  bool isPending(RecordId fromId, RecordId toId) const;
  // Stores a pending request, or renews the remark of one still pending; an accepted one stays.
  kit::Result<void> ask(RecordId fromId, RecordId toId, const std::string& remark);
  // Accepts a pending request as a step of a larger change; refused when none is pending.
  kit::Result<void, ApiRefusal> accept(SchoolTransaction& transaction, RecordId fromId, RecordId toId);

  // {"requests": [{"from": account id, "to": account id, "remark": text, "accepted": bool}, ...]}
  static kit::Result<std::vector<FriendRequestRecord>> readSeed(const std::filesystem::path& file);

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();

 private:
  SchoolDatabase& database_;
};

}  // namespace school
