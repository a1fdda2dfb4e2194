#pragma once

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/SchoolRecords.h"

namespace kit {
class LockedStore;
}

namespace school {

// Two accounts that are friends, in either order.
using Friendship = std::pair<RecordId, RecordId>;

// Who is friends with whom, in a data file of its own. A friendship holds both ways.
class FriendBook {
 public:
  static std::unique_ptr<FriendBook> open(const std::filesystem::path& file);
  ~FriendBook();
  FriendBook(const FriendBook&) = delete;
  FriendBook& operator=(const FriendBook&) = delete;

  bool isEmpty() const;
  // All or nothing; a pair already stored, in either order, is kept once.
  bool insert(const std::vector<Friendship>& friendships);
  bool areFriends(RecordId one, RecordId other) const;

  // The demo friendships of a seed file: {"friendships": [[account id, account id], ...]}.
  static kit::Result<std::vector<Friendship>> readSeed(const std::filesystem::path& file);

 private:
  explicit FriendBook(std::unique_ptr<kit::LockedStore> store);

  std::unique_ptr<kit::LockedStore> store_;
};

}  // namespace school
