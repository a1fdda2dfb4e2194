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
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolTransaction.h"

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

// An account belongs to one child's family at most.
const kit::EntityDescription& familyTieEntity() {
  static const kit::EntityDescription description("FamilyTie",
                                                  {{"kid_id", AttributeType::integer64},
                                                   {"account_id", AttributeType::integer64},
                                                   {"relation", AttributeType::text}},
                                                  {{{"account_id"}}});
  return description;
}

constexpr const char* kParentRelation = "parent";
constexpr const char* kRelativeRelation = "relative";

Friendship ordered(RecordId one, RecordId other) { return {std::min(one, other), std::max(one, other)}; }

bool isStored(kit::Store& store, const Friendship& pair) {
  return store.count(friendshipEntity(), {"low_id == %@ and high_id == %@", pair.first, pair.second}) > 0;
}

bool isStored(kit::Store& store, const FamilyTie& tie) {
  return store.count(familyTieEntity(), {"account_id == %@", tie.accountId}) > 0;
}

FamilyTie tieFrom(const kit::Row& row) {
  return {row.integer("kid_id"), row.integer("account_id"),
          row.text("relation") == kParentRelation ? FamilyTie::Relation::parent : FamilyTie::Relation::relative};
}

// Adds what is not stored yet and saves, or leaves the store as it was.
bool insertNew(kit::Store& store, const FriendSeed& seed) {
  std::vector<std::shared_ptr<kit::Row>> rows;
  std::vector<Friendship> addedPairs;
  for (const auto& [one, other] : seed.friendships) {
    const auto pair = ordered(one, other);
    if (std::find(addedPairs.begin(), addedPairs.end(), pair) != addedPairs.end() || isStored(store, pair)) continue;
    addedPairs.push_back(pair);
    rows.push_back(store.insert(friendshipEntity()));
    rows.back()->setInteger("low_id", pair.first);
    rows.back()->setInteger("high_id", pair.second);
  }
  std::vector<RecordId> addedMembers;
  for (const auto& tie : seed.familyTies) {
    if (std::find(addedMembers.begin(), addedMembers.end(), tie.accountId) != addedMembers.end() ||
        isStored(store, tie)) {
      continue;
    }
    addedMembers.push_back(tie.accountId);
    rows.push_back(store.insert(familyTieEntity()));
    rows.back()->setInteger("kid_id", tie.kidId);
    rows.back()->setInteger("account_id", tie.accountId);
    rows.back()->setText("relation", tie.relation == FamilyTie::Relation::parent ? kParentRelation : kRelativeRelation);
  }
  if (store.save()) return true;
  for (const auto& row : rows) store.deleteRow(row);  // unsaved rows must not ride on a later save
  return false;
}

bool readFriendships(const kit::Value& list, std::vector<Friendship>& friendships) {
  if (!list.is_array()) return false;
  for (const auto& pair : list) {
    if (!pair.is_array() || pair.size() != 2 || !isSeedId(pair[0]) || !isSeedId(pair[1])) return false;
    friendships.emplace_back(pair[0].get<RecordId>(), pair[1].get<RecordId>());
  }
  return true;
}

bool readMembers(const kit::Value& family, const char* key, RecordId kidId, FamilyTie::Relation relation,
                 std::vector<FamilyTie>& ties) {
  const auto members = family.find(key);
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

std::vector<const kit::EntityDescription*> FriendBook::tables() { return {&friendshipEntity(), &familyTieEntity()}; }

FriendBook::FriendBook(SchoolDatabase& database) : database_(database) {}

FriendBook::~FriendBook() = default;

bool FriendBook::isEmpty() const {
  return database_.read(
      [](kit::Store& store) { return store.count(friendshipEntity()) == 0 && store.count(familyTieEntity()) == 0; });
}

bool FriendBook::insert(const std::vector<Friendship>& friendships) { return insert(FriendSeed{friendships, {}}); }

bool FriendBook::insert(const FriendSeed& seed) {
  return database_.write([&](kit::Store& store) { return insertNew(store, seed); });
}

bool FriendBook::areFriends(RecordId one, RecordId other) const {
  if (one == other) return false;
  return database_.read([&](kit::Store& store) { return isStored(store, ordered(one, other)); });
}

bool FriendBook::removeFriendship(RecordId one, RecordId other) {
  return database_.transact([&](SchoolTransaction& transaction) { return removeFriendship(transaction, one, other); });
}

bool FriendBook::removeFriendship(SchoolTransaction& transaction, RecordId one, RecordId other) {
  const auto pair = ordered(one, other);
  kit::Store& store = transaction.store();
  const auto rows = store.findAll(friendshipEntity(), {"low_id == %@ and high_id == %@", pair.first, pair.second});
  if (rows.empty()) return false;
  for (const auto& row : rows) {
    store.deleteRow(row);
    transaction.onRollback([&store, row] { store.restoreRow(row); });
  }
  return true;
}

bool FriendBook::addFriendship(SchoolTransaction& transaction, RecordId one, RecordId other) {
  const auto pair = ordered(one, other);
  kit::Store& store = transaction.store();
  if (one == other) return false;
  if (isStored(store, pair)) return true;
  const auto row = store.insert(friendshipEntity());
  row->setInteger("low_id", pair.first);
  row->setInteger("high_id", pair.second);
  transaction.onRollback([&store, row] { store.deleteRow(row); });
  return true;
}

std::vector<RecordId> FriendBook::friendsOf(RecordId account) const {
  return database_.read([&](kit::Store& store) {
    std::vector<RecordId> friends;
    for (const auto& row : store.fetch(
             kit::FetchRequest(friendshipEntity()).where({"low_id == %@ or high_id == %@", account, account}))) {
      const auto low = row->integer("low_id");
      friends.push_back(low == account ? row->integer("high_id") : low);
    }
    std::sort(friends.begin(), friends.end());
    return friends;
  });
}

std::vector<FamilyTie> FriendBook::familyOf(RecordId kidId) const {
  return database_.read([&](kit::Store& store) {
    std::vector<FamilyTie> ties;
    for (const auto& row :
         store.fetch(kit::FetchRequest(familyTieEntity()).where({"kid_id == %@", kidId}).sortBy("account_id"))) {
      ties.push_back(tieFrom(*row));
    }
    return ties;
  });
}

std::optional<RecordId> FriendBook::kidOfMember(RecordId account) const {
  return database_.read([&](kit::Store& store) -> std::optional<RecordId> {
    const auto rows = store.fetch(kit::FetchRequest(familyTieEntity()).where({"account_id == %@", account}).limit(1));
    if (rows.empty()) return std::nullopt;
    return rows.front()->integer("kid_id");
  });
}

kit::Result<FriendSeed> FriendBook::readSeed(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the friendship seed file " + file.string()));
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  FriendSeed seed;
  const bool wellFormed = json.is_object() &&
                          readFriendships(json.value("friendships", kit::Value()), seed.friendships) &&
                          readFamilies(json.value("families", kit::Value::array()), seed.familyTies);
  if (!wellFormed) return kit::failure(schoolError("the friendship seed file " + file.string() + " is malformed"));
  return seed;
}

}  // namespace school
