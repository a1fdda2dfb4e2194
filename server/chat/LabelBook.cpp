/*
 * Stores friend labels in two tables: one row per label (id, owner, name) and one row per filed
 * friend (owner, label, member). A label's members are read back from the second table, sorted by
 * account id. Every query is filtered by owner, so another owner's label reads as absent.
 * Stand-alone writes go through `database_.write` and restore or drop their changed rows when the
 * save fails. `forgetMember` instead joins a caller's transaction and undoes itself through the
 * transaction's rollback. `readSeed` turns a JSON file into labels for `insert`.
 */
#include "server/chat/LabelBook.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <utility>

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

// One labelled friend of an owner.
struct LabelMembership {
  RecordId ownerId = 0;
  RecordId labelId = 0;
  RecordId memberId = 0;
};

// The label's members are kept in their own table.
const RecordTable<FriendLabel>& labelTable() {
  using record_fields::integer, record_fields::text;
  // Built once on first use; the second list names the columns lookups go by, the id and the
  // owner.
  static const RecordTable<FriendLabel> table(
      "FriendLabel",
      {integer("id", &FriendLabel::id), integer("owner_id", &FriendLabel::ownerId), text("name", &FriendLabel::name)},
      {{{"id"}}, {{"owner_id"}}});
  return table;
}

// One row per labelled friend of an owner, so a friend is under one label of that owner at most.
const RecordTable<LabelMembership>& membershipTable() {
  using record_fields::integer;
  // Looked up by (owner, member) when filing and by label when listing or deleting a label's
  // members.
  static const RecordTable<LabelMembership> table(
      "LabelMember",
      {integer("owner_id", &LabelMembership::ownerId), integer("label_id", &LabelMembership::labelId),
       integer("member_id", &LabelMembership::memberId)},
      {{{"owner_id", "member_id"}}, {{"label_id"}}});
  return table;
}

std::vector<RecordId> membersOf(kit::Store& store, RecordId labelId) {
  std::vector<RecordId> members;
  for (const auto& row :
       store.fetch(kit::FetchRequest(membershipTable().description()).where({"label_id == %@", labelId}))) {
    members.push_back(row->integer("member_id"));
  }
  // Sorted here, so every `FriendLabel` handed out keeps its members ascending whatever order the
  // rows come in.
  std::sort(members.begin(), members.end());
  return members;
}

FriendLabel labelFrom(kit::Store& store, const kit::Row& row) {
  auto label = labelTable().from(row);
  label.members = membersOf(store, label.id);
  return label;
}

std::shared_ptr<kit::Row> findLabel(kit::Store& store, RecordId owner, RecordId id) {
  return store.findFirst(labelTable().description(), {"id == %@ and owner_id == %@", id, owner});
}

std::shared_ptr<kit::Row> findMember(kit::Store& store, RecordId owner, RecordId member) {
  return store.findFirst(membershipTable().description(), {"owner_id == %@ and member_id == %@", owner, member});
}

void insertMember(kit::Store& store, RecordId owner, RecordId labelId, RecordId member,
                  std::vector<std::shared_ptr<kit::Row>>& inserted) {
  inserted.push_back(membershipTable().insert(store, {owner, labelId, member}));
}

// The members not filed yet, each once; refused when one is under a label other than `labelId`.
std::optional<std::vector<RecordId>> newMembers(kit::Store& store, RecordId owner, RecordId labelId,
                                                const std::vector<RecordId>& members) {
  std::vector<RecordId> added;
  // The `std::set` removes repeats and visits members in ascending order. For example, members {5,
  // 3, 5} with 3 already under `labelId` yield {5}; had 3 been under another label, the whole call
  // gives nullopt.
  for (const auto member : std::set<RecordId>(members.begin(), members.end())) {
    const auto filed = findMember(store, owner, member);
    if (!filed) {
      added.push_back(member);
    } else if (filed->integer("label_id") != labelId) {
      return std::nullopt;
    }
  }
  return added;
}

// Deletes labels or filings, or takes them back when the save fails.
kit::Result<void> deleteFiled(kit::Store& store, const std::vector<std::shared_ptr<kit::Row>>& rows) {
  // All rows are deleted before one save. If the save fails, every row is restored so nothing is
  // half removed.
  for (const auto& row : rows) store.deleteRow(row);
  return saveOrUndo(store, [&] {
    for (const auto& row : rows) store.restoreRow(row);
  });
}

std::optional<FriendLabel> seedLabel(const kit::Value& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto id = entry.value("id", kit::Value());
  const auto owner = entry.value("owner", kit::Value());
  const auto name = entry.value("name", kit::Value());
  // A missing "members" counts as an empty list, but any member that is not a seed id rejects the
  // whole entry.
  const auto members = entry.value("members", kit::Value::array());
  if (!isSeedId(id) || !isSeedId(owner) || !name.is_string() || !members.is_array()) return std::nullopt;
  FriendLabel label{id.get<RecordId>(), owner.get<RecordId>(), name.get<std::string>(), {}};
  for (const auto& member : members) {
    if (!isSeedId(member)) return std::nullopt;
    label.members.push_back(member.get<RecordId>());
  }
  return label;
}

}  // namespace

std::vector<const kit::EntityDescription*> LabelBook::tables() {
  return {&labelTable().description(), &membershipTable().description()};
}

LabelBook::LabelBook(SchoolDatabase& database) : database_(database) {}

LabelBook::~LabelBook() = default;

bool LabelBook::isEmpty() const {
  // Only label rows are counted, so an owner with filings but no labels cannot make this false.
  return database_.read([](kit::Store& store) { return store.count(labelTable().description()) == 0; });
}

kit::Result<void> LabelBook::insert(const std::vector<FriendLabel>& labels) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> inserted;
    std::set<std::pair<RecordId, RecordId>> filed;
    for (const auto& label : labels) {
      // A label whose id is already stored is skipped together with its members, so a seed can be
      // inserted again without duplicating.
      if (store.count(labelTable().description(), {"id == %@", label.id}) > 0) continue;
      inserted.push_back(labelTable().insert(store, label));
      for (const auto member : label.members) {
        // `filed` stops a second filing of the same friend for the same owner within this batch,
        // and `findMember` stops one that is already stored. In both cases the first label keeps
        // the friend and later ones silently drop it.
        if (!filed.emplace(label.ownerId, member).second || findMember(store, label.ownerId, member)) continue;
        insertMember(store, label.ownerId, label.id, member, inserted);
      }
    }
    // Every row inserted above is handed to `saveOrDrop`, which is how the batch is all or
    // nothing.
    return saveOrDrop(store, inserted);
  });
}

std::vector<FriendLabel> LabelBook::labelsOf(RecordId owner) const {
  return database_.read([&](kit::Store& store) {
    std::vector<FriendLabel> labels;
    for (const auto& row :
         store.fetch(kit::FetchRequest(labelTable().description()).where({"owner_id == %@", owner}).sortBy("id"))) {
      labels.push_back(labelFrom(store, *row));
    }
    return labels;
  });
}

std::optional<FriendLabel> LabelBook::label(RecordId owner, RecordId id) const {
  return database_.read([&](kit::Store& store) -> std::optional<FriendLabel> {
    const auto row = findLabel(store, owner, id);
    if (!row) return std::nullopt;
    return labelFrom(store, *row);
  });
}

std::map<RecordId, RecordId> LabelBook::labelOfEachMember(RecordId owner) const {
  return database_.read([&](kit::Store& store) {
    std::map<RecordId, RecordId> labels;
    for (const auto& row :
         store.fetch(kit::FetchRequest(membershipTable().description()).where({"owner_id == %@", owner}))) {
      // One membership row per (owner, member) means each friend maps to a single label.
      labels.emplace(row->integer("member_id"), row->integer("label_id"));
    }
    return labels;
  });
}

kit::Result<RecordId, ApiRefusal> LabelBook::create(RecordId owner, const std::string& name,
                                                    const std::vector<RecordId>& members) {
  return database_.write([&](kit::Store& store) -> kit::Result<RecordId, ApiRefusal> {
    // The id is new, so any requested member already filed anywhere is under another label and
    // refuses the create. Only unfiled members reach the insert.
    const auto id = nextId(store, labelTable().description());
    const auto added = newMembers(store, owner, id, members);
    if (!added) return refuse(ApiState::badRequest, LabelBook::memberElsewhereMessage);
    // The label row goes into `inserted` first, so a failed save drops it together with its
    // filings.
    std::vector<std::shared_ptr<kit::Row>> inserted{labelTable().insert(store, {id, owner, name, {}})};
    for (const auto member : *added) insertMember(store, owner, id, member, inserted);
    KIT_TRY(saveOrDrop(store, inserted));
    return id;
  });
}

kit::Result<void, ApiRefusal> LabelBook::rename(RecordId owner, RecordId id, const std::string& name) {
  return database_.write([&](kit::Store& store) -> kit::Result<void, ApiRefusal> {
    const auto row = findLabel(store, owner, id);
    if (!row) return refuse(ApiState::badRequest, LabelBook::noLabelMessage);
    // The old name is kept so a failed save can put it back. The name itself is not checked here;
    // its callers check it.
    const auto previous = row->text("name");
    row->setText("name", name);
    KIT_TRY(saveOrUndo(store, [&] { row->setText("name", previous); }));
    return {};
  });
}

kit::Result<void, ApiRefusal> LabelBook::remove(RecordId owner, RecordId id) {
  return database_.write([&](kit::Store& store) -> kit::Result<void, ApiRefusal> {
    auto row = findLabel(store, owner, id);
    if (!row) return refuse(ApiState::badRequest, LabelBook::noLabelMessage);
    // The label's filings and the label row are deleted as one save, so a failed save restores all
    // of them.
    auto rows = store.findAll(membershipTable().description(), {"label_id == %@", id});
    rows.push_back(std::move(row));
    KIT_TRY(deleteFiled(store, rows));
    return {};
  });
}

kit::Result<void, ApiRefusal> LabelBook::addMembers(RecordId owner, RecordId id, const std::vector<RecordId>& members) {
  return database_.write([&](kit::Store& store) -> kit::Result<void, ApiRefusal> {
    if (!findLabel(store, owner, id)) return refuse(ApiState::badRequest, LabelBook::noLabelMessage);
    // A member already under this label is skipped, not refused. Only one filed under a different
    // label refuses the whole change.
    const auto added = newMembers(store, owner, id, members);
    if (!added) return refuse(ApiState::badRequest, LabelBook::memberElsewhereMessage);
    std::vector<std::shared_ptr<kit::Row>> inserted;
    for (const auto member : *added) insertMember(store, owner, id, member, inserted);
    KIT_TRY(saveOrDrop(store, inserted));
    return {};
  });
}

kit::Result<void, ApiRefusal> LabelBook::removeMember(RecordId owner, RecordId id, RecordId member) {
  return database_.write([&](kit::Store& store) -> kit::Result<void, ApiRefusal> {
    if (!findLabel(store, owner, id)) return refuse(ApiState::badRequest, LabelBook::noLabelMessage);
    const auto row = findMember(store, owner, member);
    // A filing under another of the owner's labels counts as not being a member of this one.
    if (!row || row->integer("label_id") != id) return refuse(ApiState::badRequest, LabelBook::notAMemberMessage);
    KIT_TRY(deleteFiled(store, {row}));
    return {};
  });
}

void LabelBook::forgetMember(SchoolTransaction& transaction, RecordId owner, RecordId member) {
  kit::Store& store = transaction.store();
  const auto row = findMember(store, owner, member);
  // Nothing filed means nothing to undo, so no rollback step is registered.
  if (!row) return;
  store.deleteRow(row);
  // The row is captured by shared pointer so the rollback can restore it after this call has
  // returned.
  transaction.onRollback([&store, row] { store.restoreRow(row); });
}

kit::Result<std::vector<FriendLabel>> LabelBook::readSeed(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the label seed file " + file.string()));
  // Parsed without exceptions. Anything that is not an object holding a "labels" array is reported
  // as malformed.
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  const auto entries = json.is_object() ? json.value("labels", kit::Value()) : kit::Value();
  std::vector<FriendLabel> labels;
  bool wellFormed = entries.is_array();
  // When `entries` is no array, the loop runs over an empty array and the malformed result
  // follows.
  for (const auto& entry : wellFormed ? entries : kit::Value::array()) {
    auto label = seedLabel(entry);
    // One bad entry fails the whole file, so no partial seed is returned. An empty "labels" array
    // gives an empty list and no error.
    if (!label) {
      wellFormed = false;
      break;
    }
    labels.push_back(std::move(*label));
  }
  if (!wellFormed) return kit::failure(schoolError("the label seed file " + file.string() + " is malformed"));
  return labels;
}

}  // namespace school
