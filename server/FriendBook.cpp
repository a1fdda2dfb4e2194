/*
 * Keeps friendships as rows of one two-column table in a locked data file, each pair stored with
 * its smaller id in low_id so a single look-up answers both orders. Every read and write runs
 * inside store_->access with the kit::Store it provides, and insert skips pairs already present
 * before saving the whole batch at once. readSeed only turns a JSON seed file into raw pairs;
 * ordering and removing duplicates are left to insert.
 */
#include "server/FriendBook.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "kit/data/EntityDescription.h"
#include "kit/data/LockedStore.h"
#include "kit/data/Row.h"
#include "kit/foundation/Value.h"
#include "server/SchoolError.h"

namespace school {
namespace {

using kit::AttributeType;

// Each pair is kept with the smaller id first, so one look-up answers both ways.
const kit::EntityDescription& friendshipEntity() {
  static const kit::EntityDescription description(
      "Friendship", {{"low_id", AttributeType::integer64}, {"high_id", AttributeType::integer64}},
      {{{"low_id", "high_id"}}});
  return description;
}

// ordered(7, 3) and ordered(3, 7) both give {3, 7}.
Friendship ordered(RecordId one, RecordId other) { return {std::min(one, other), std::max(one, other)}; }

bool isStored(kit::Store& store, const Friendship& pair) {
  return store.count(friendshipEntity(), {"low_id == %@ and high_id == %@", pair.first, pair.second}) > 0;
}

}  // namespace

std::unique_ptr<FriendBook> FriendBook::open(const std::filesystem::path& file) {
  auto store = kit::LockedStore::open(file.string());
  // A store that fails to open gives no FriendBook, so callers must check for null.
  if (!store) return nullptr;
  return std::unique_ptr<FriendBook>(new FriendBook(std::move(store)));
}

FriendBook::FriendBook(std::unique_ptr<kit::LockedStore> store) : store_(std::move(store)) {}

FriendBook::~FriendBook() = default;

bool FriendBook::isEmpty() const {
  return store_->access([](kit::Store& store) { return store.count(friendshipEntity()) == 0; });
}

bool FriendBook::insert(const std::vector<Friendship>& friendships) {
  return store_->access([&](kit::Store& store) {
    std::vector<Friendship> added;
    std::vector<std::shared_ptr<kit::Row>> rows;
    for (const auto& [one, other] : friendships) {
      const auto pair = ordered(one, other);
      // A duplicate is caught whether it came earlier in this same batch or is already saved;
      // given {(5, 2), (2, 5)} on an empty book, only one row (2, 5) is added. An empty or
      // all-duplicate batch still calls save.
      if (std::find(added.begin(), added.end(), pair) != added.end() || isStored(store, pair)) continue;
      added.push_back(pair);
      rows.push_back(store.insert(friendshipEntity()));
      rows.back()->setInteger("low_id", pair.first);
      rows.back()->setInteger("high_id", pair.second);
    }
    if (store.save()) return true;
    for (const auto& row : rows) store.deleteRow(row);  // unsaved rows must not ride on a later save
    return false;
  });
}

bool FriendBook::areFriends(RecordId one, RecordId other) const {
  // Asking about an account and itself is answered false without reading the store.
  if (one == other) return false;
  return store_->access([&](kit::Store& store) { return isStored(store, ordered(one, other)); });
}

kit::Result<std::vector<Friendship>> FriendBook::readSeed(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the friendship seed file " + file.string()));
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  const auto bad = [&] {
    return kit::failure(schoolError("the friendship seed file " + file.string() + " is malformed"));
  };
  if (!json.is_object() || !json.contains("friendships") || !json["friendships"].is_array()) return bad();
  std::vector<Friendship> friendships;
  for (const auto& pair : json["friendships"]) {
    // One entry that is not exactly two integers fails the whole file, and no pairs are returned.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer()) {
      return bad();
    }
    friendships.emplace_back(pair[0].get<RecordId>(), pair[1].get<RecordId>());
  }
  return friendships;
}

}  // namespace school
