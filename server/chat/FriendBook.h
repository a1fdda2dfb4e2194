#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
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

// Two accounts that are friends, in either order.
using Friendship = std::pair<RecordId, RecordId>;

// A member of a child's family other than the parent the child is registered with.
struct FamilyTie {
  enum class Relation { parent, relative };

  RecordId kidId = 0;
  RecordId accountId = 0;
  Relation relation = Relation::relative;

  bool operator==(const FamilyTie&) const = default;
};

// The demo data of "friends.json".
struct FriendSeed {
  std::vector<Friendship> friendships;
  std::vector<FamilyTie> familyTies;
};

// Who knows whom: friendships, which hold both ways, and the families
// of the children.
class FriendBook {
 public:
  static constexpr const char* notFriendsMessage = "你们已经不是好友了";
  static constexpr const char* notOneselfMessage = "不能添加自己为好友";

  explicit FriendBook(SchoolDatabase& database);
  ~FriendBook();
  FriendBook(const FriendBook&) = delete;
  FriendBook& operator=(const FriendBook&) = delete;

  bool isEmpty() const;
  // All or nothing; a pair already stored, in either order, is kept once.
  kit::Result<void> insert(const std::vector<Friendship>& friendships);
  // All or nothing; a friendship or a family member already stored is kept once.
  kit::Result<void> insert(const FriendSeed& seed);
  bool areFriends(RecordId one, RecordId other) const;
  // Ends a friendship for both, as a step of a larger change; refused when they were no friends.
  kit::Result<void, ApiRefusal> removeFriendship(SchoolTransaction& transaction, RecordId one, RecordId other);
  // Makes two accounts friends as a step of a larger change; friends already stay so. Refused for
  // one account alone.
  kit::Result<void, ApiRefusal> addFriendship(SchoolTransaction& transaction, RecordId one, RecordId other);
  // The account's friends, by account id.
  std::vector<RecordId> friendsOf(RecordId account) const;

  // The family members of a child besides its registered parent, by account id.
  std::vector<FamilyTie> familyOf(RecordId kidId) const;
  // The child an account belongs to as a family member, if any.
  std::optional<RecordId> kidOfMember(RecordId account) const;

  // {"friendships": [[account id, account id], ...],
  //  "families": [{"kid_id": id, "parents": [account id, ...], "relatives": [account id, ...]}, ...]}
  static kit::Result<FriendSeed> readSeed(const std::filesystem::path& file);

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();

 private:
  SchoolDatabase& database_;
};

}  // namespace school
