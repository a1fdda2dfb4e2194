/*
 * Stores friendships and family ties in two tables of the school database and answers look-ups on
 * them. Reads and seed inserts each run in their own database read or write. addFriendship and
 * removeFriendship work inside a caller's SchoolTransaction instead: they do not save, but
 * register an undo step for every row they touch. Every friendship row is written through ordered,
 * so low_id never exceeds high_id. readSeed parses a seed file into a FriendSeed that insert then
 * stores.
 */
#include "server/chat/FriendBook.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "kit/data/EntityDescription.h"
#include "kit/data/FetchRequest.h"
#include "kit/data/Row.h"
#include "kit/foundation/Value.h"
#include "server/SchoolError.h"
#include "server/seed/SeedIds.h"
#include "server/store/RecordTable.h"
#include "server/store/RowIds.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolTransaction.h"

namespace school {
namespace {

using kit::AttributeType;

constexpr const char* kParentRelation = "parent";
constexpr const char* kRelativeRelation = "relative";

// Each pair is kept with the smaller id first, so one look-up answers both ways.
const RecordTable<Friendship>& friendshipTable() {
  using record_fields::integer;
  static const RecordTable<Friendship> table(
      "Friendship", {integer("low_id", &Friendship::first), integer("high_id", &Friendship::second)},
      {{{"low_id", "high_id"}}});
  return table;
}

// Any relation other than a parent's reads as a relative's.
RecordField<FamilyTie> tieRelation() {
  // Reading maps only the exact text "parent" to parent; any other stored text, an empty one
  // included, becomes relative. Writing stores one of the two names.
  return {"relation", AttributeType::text,
          [](const kit::Row& row, FamilyTie& tie) {
            tie.relation =
                row.text("relation") == kParentRelation ? FamilyTie::Relation::parent : FamilyTie::Relation::relative;
          },
          [](kit::Row& row, const FamilyTie& tie) {
            row.setText("relation", tie.relation == FamilyTie::Relation::parent ? kParentRelation : kRelativeRelation);
          }};
}

// An account belongs to one child's family at most.
const RecordTable<FamilyTie>& familyTieTable() {
  using record_fields::integer;
  static const RecordTable<FamilyTie> table(
      "FamilyTie", {integer("kid_id", &FamilyTie::kidId), integer("account_id", &FamilyTie::accountId), tieRelation()},
      {{{"account_id"}}});
  return table;
}

// For example, ordered(9, 4) and ordered(4, 9) both give {4, 9}.
Friendship ordered(RecordId one, RecordId other) { return {std::min(one, other), std::max(one, other)}; }

bool isStored(kit::Store& store, const Friendship& pair) {
  return store.count(friendshipTable().description(), {"low_id == %@ and high_id == %@", pair.first, pair.second}) > 0;
}

bool isStored(kit::Store& store, const FamilyTie& tie) {
  // Matches on the account alone, whatever the child, so an account already tied to any family
  // counts as stored.
  return store.count(familyTieTable().description(), {"account_id == %@", tie.accountId}) > 0;
}

// Adds what is not stored yet and saves, or leaves the store as it was.
kit::Result<void> insertNew(kit::Store& store, const FriendSeed& seed) {
  std::vector<std::shared_ptr<kit::Row>> rows;
  std::vector<Friendship> addedPairs;
  for (const auto& [one, other] : seed.friendships) {
    const auto pair = ordered(one, other);
    // The batch list catches repeats within the seed and isStored catches pairs already in the
    // store: seed pairs [5, 2] and [2, 5] both become {2, 5}, and only the first is inserted.
    if (std::find(addedPairs.begin(), addedPairs.end(), pair) != addedPairs.end() || isStored(store, pair)) continue;
    addedPairs.push_back(pair);
    rows.push_back(friendshipTable().insert(store, pair));
  }
  std::vector<RecordId> addedMembers;
  for (const auto& tie : seed.familyTies) {
    // Ties are deduplicated by account id only, so an account listed in two families, or as both
    // parent and relative, keeps the first tie read.
    if (std::find(addedMembers.begin(), addedMembers.end(), tie.accountId) != addedMembers.end() ||
        isStored(store, tie)) {
      continue;
    }
    addedMembers.push_back(tie.accountId);
    rows.push_back(familyTieTable().insert(store, tie));
  }
  return saveOrDrop(store, rows);
}

bool readFriendships(const kit::Value& list, std::vector<Friendship>& friendships) {
  if (!list.is_array()) return false;
  for (const auto& pair : list) {
    // Each entry must be a two-element array of seed ids; one bad entry fails the whole list.
    if (!pair.is_array() || pair.size() != 2 || !isSeedId(pair[0]) || !isSeedId(pair[1])) return false;
    friendships.emplace_back(pair[0].get<RecordId>(), pair[1].get<RecordId>());
  }
  return true;
}

bool readMembers(const kit::Value& family, const char* key, RecordId kidId, FamilyTie::Relation relation,
                 std::vector<FamilyTie>& ties) {
  const auto members = family.find(key);
  // A missing key means no members of that kind, but a value that is present and not an array is
  // malformed.
  if (members == family.end()) return true;
  if (!members->is_array()) return false;
  for (const auto& member : *members) {
    if (!isSeedId(member)) return false;
    ties.push_back({kidId, member.get<RecordId>(), relation});
  }
  return true;
}

bool readFamilies(const kit::Value& list, std::vector<FamilyTie>& ties) {
  if (!list.is_array()) return false;
  for (const auto& family : list) {
    // "kid_id" is required and must be a seed id; "parents" and "relatives" are each optional.
    if (!family.is_object() || !isSeedId(family.value("kid_id", kit::Value()))) return false;
    const auto kidId = family["kid_id"].get<RecordId>();
    if (!readMembers(family, "parents", kidId, FamilyTie::Relation::parent, ties) ||
        !readMembers(family, "relatives", kidId, FamilyTie::Relation::relative, ties)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<const kit::EntityDescription*> FriendBook::tables() {
  return {&friendshipTable().description(), &familyTieTable().description()};
}

FriendBook::FriendBook(SchoolDatabase& database) : database_(database) {}

FriendBook::~FriendBook() = default;

bool FriendBook::isEmpty() const {
  return database_.read([](kit::Store& store) {
    // True only when both tables are empty.
    return store.count(friendshipTable().description()) == 0 && store.count(familyTieTable().description()) == 0;
  });
}

kit::Result<void> FriendBook::insert(const std::vector<Friendship>& friendships) {
  return insert(FriendSeed{friendships, {}});
}

kit::Result<void> FriendBook::insert(const FriendSeed& seed) {
  return database_.write([&](kit::Store& store) { return insertNew(store, seed); });
}

bool FriendBook::areFriends(RecordId one, RecordId other) const {
  // An account is never its own friend; this answers without reading the store.
  if (one == other) return false;
  return database_.read([&](kit::Store& store) { return isStored(store, ordered(one, other)); });
}

kit::Result<void, ApiRefusal> FriendBook::removeFriendship(SchoolTransaction& transaction, RecordId one,
                                                           RecordId other) {
  const auto pair = ordered(one, other);
  kit::Store& store = transaction.store();
  const auto rows =
      store.findAll(friendshipTable().description(), {"low_id == %@ and high_id == %@", pair.first, pair.second});
  if (rows.empty()) return refuse(ApiState::badRequest, notFriendsMessage);
  // Every matching row is deleted, and the deletion of each one is undone if the transaction rolls
  // back.
  for (const auto& row : rows) {
    store.deleteRow(row);
    transaction.onRollback([&store, row] { store.restoreRow(row); });
  }
  return {};
}

kit::Result<void, ApiRefusal> FriendBook::addFriendship(SchoolTransaction& transaction, RecordId one, RecordId other) {
  const auto pair = ordered(one, other);
  kit::Store& store = transaction.store();
  // The self check comes before any change, so nothing is registered for rollback.
  if (one == other) return refuse(ApiState::badRequest, notOneselfMessage);
  // An existing friendship counts as success, with no new row and no rollback step.
  if (isStored(store, pair)) return {};
  const auto row = friendshipTable().insert(store, pair);
  // A rollback deletes the inserted row again.
  transaction.onRollback([&store, row] { store.deleteRow(row); });
  return {};
}

std::vector<RecordId> FriendBook::friendsOf(RecordId account) const {
  return database_.read([&](kit::Store& store) {
    std::vector<RecordId> friends;
    for (const auto& row : store.fetch(kit::FetchRequest(friendshipTable().description())
                                           .where({"low_id == %@ or high_id == %@", account, account}))) {
      const auto low = row->integer("low_id");
      // Each row holds the account on one side, and the other side is the friend. For account 5
      // and rows {2, 5} and {5, 9}, this yields [2, 9] after sorting by id.
      friends.push_back(low == account ? row->integer("high_id") : low);
    }
    std::sort(friends.begin(), friends.end());
    return friends;
  });
}

std::vector<FamilyTie> FriendBook::familyOf(RecordId kidId) const {
  return database_.read([&](kit::Store& store) {
    // Ties come back ordered by account id; an unknown child gives an empty list.
    return familyTieTable().from(store.fetch(
        kit::FetchRequest(familyTieTable().description()).where({"kid_id == %@", kidId}).sortBy("account_id")));
  });
}

std::optional<RecordId> FriendBook::kidOfMember(RecordId account) const {
  return database_.read([&](kit::Store& store) -> std::optional<RecordId> {
    // Only the first row is read; insert keeps at most one tie per account.
    const auto rows =
        store.fetch(kit::FetchRequest(familyTieTable().description()).where({"account_id == %@", account}).limit(1));
    if (rows.empty()) return std::nullopt;
    return rows.front()->integer("kid_id");
  });
}

kit::Result<FriendSeed> FriendBook::readSeed(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the friendship seed file " + file.string()));
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  FriendSeed seed;
  // "friendships" is required, since a missing key reads as a non-array, while a missing
  // "families" defaults to an empty list. Any top level other than an object is malformed.
  const bool wellFormed = json.is_object() &&
                          readFriendships(json.value("friendships", kit::Value()), seed.friendships) &&
                          readFamilies(json.value("families", kit::Value::array()), seed.familyTies);
  if (!wellFormed) return kit::failure(schoolError("the friendship seed file " + file.string() + " is malformed"));
  return seed;
}

}  // namespace school
