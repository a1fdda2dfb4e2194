/*
 * Keeps friend requests in one table, one row per direction and pair, each stamped with a sequence
 * number. Seed inserts and ask run in their own database write. accept works inside a caller's
 * SchoolTransaction and registers its undo there. readSeed turns a seed file into records for
 * insert.
 */
#include "server/chat/FriendRequestBook.h"

#include <fstream>
#include <string>

#include "kit/data/EntityDescription.h"
#include "kit/data/FetchRequest.h"
#include "kit/data/Row.h"
#include "kit/foundation/Value.h"
#include "server/SchoolError.h"
#include "server/seed/SeedIds.h"
#include "server/store/RecordTable.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolTransaction.h"

namespace school {
namespace {

using kit::AttributeType;

// "sequence" orders the requests as they were first asked, so the newest can come first.
const RecordTable<FriendRequestRecord>& requestTable() {
  using record_fields::integer, record_fields::text, record_fields::boolean, record_fields::unheld;
  // "sequence" has no field in the record, so it is set by hand after each insert and never
  // appears in the records read back.
  static const RecordTable<FriendRequestRecord> table(
      "FriendRequest",
      {integer("from_id", &FriendRequestRecord::fromId), integer("to_id", &FriendRequestRecord::toId),
       text("remark", &FriendRequestRecord::remark), boolean("accepted", &FriendRequestRecord::accepted),
       unheld<FriendRequestRecord>("sequence", AttributeType::integer64)},
      {{{"from_id", "to_id"}}});
  return table;
}

kit::Predicate between(RecordId fromId, RecordId toId) { return {"from_id == %@ and to_id == %@", fromId, toId}; }

std::shared_ptr<kit::Row> find(kit::Store& store, RecordId fromId, RecordId toId) {
  return store.findFirst(requestTable().description(), between(fromId, toId));
}

std::int64_t nextSequence(kit::Store& store) {
  const auto last = store.fetch(kit::FetchRequest(requestTable().description()).sortBy("sequence", false).limit(1));
  // The next number is one past the highest stored, or 1 for an empty table: with sequences 3 and
  // 7 stored it gives 8.
  return last.empty() ? 1 : last.front()->integer("sequence") + 1;
}

std::shared_ptr<kit::Row> insertRequest(kit::Store& store, const FriendRequestRecord& request, std::int64_t sequence) {
  auto row = requestTable().insert(store, request);
  row->setInteger("sequence", sequence);
  return row;
}

bool readRequest(const kit::Value& entry, std::vector<FriendRequestRecord>& requests) {
  // "from" and "to" are required seed ids, while "remark" defaults to empty text and "accepted" to
  // false; a value of the wrong type that is present fails.
  if (!entry.is_object() || !isSeedId(entry.value("from", kit::Value())) ||
      !isSeedId(entry.value("to", kit::Value())) || !entry.value("remark", kit::Value("")).is_string() ||
      !entry.value("accepted", kit::Value(false)).is_boolean()) {
    return false;
  }
  requests.push_back({entry["from"].get<RecordId>(), entry["to"].get<RecordId>(), entry.value("remark", ""),
                      entry.value("accepted", false)});
  // A request from an account to itself makes the entry, and so the whole file, malformed.
  return requests.back().fromId != requests.back().toId;
}

}  // namespace

std::vector<const kit::EntityDescription*> FriendRequestBook::tables() { return {&requestTable().description()}; }

FriendRequestBook::FriendRequestBook(SchoolDatabase& database) : database_(database) {}

FriendRequestBook::~FriendRequestBook() = default;

bool FriendRequestBook::isEmpty() const {
  return database_.read([](kit::Store& store) { return store.count(requestTable().description()) == 0; });
}

kit::Result<void> FriendRequestBook::insert(const std::vector<FriendRequestRecord>& requests) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> inserted;
    // The batch takes consecutive numbers from one starting point, so its requests keep their
    // input order in the sequence.
    auto sequence = nextSequence(store);
    for (const auto& request : requests) {
      // A pair already stored in the same direction is skipped.
      if (find(store, request.fromId, request.toId)) continue;
      inserted.push_back(insertRequest(store, request, sequence++));
    }
    return saveOrDrop(store, inserted);
  });
}

std::vector<FriendRequestRecord> FriendRequestBook::receivedBy(RecordId account) const {
  return database_.read([&](kit::Store& store) {
    // Newest first means highest sequence first; accepted requests are included.
    return requestTable().from(store.fetch(
        kit::FetchRequest(requestTable().description()).where({"to_id == %@", account}).sortBy("sequence", false)));
  });
}

bool FriendRequestBook::isPending(RecordId fromId, RecordId toId) const {
  return database_.read([&](kit::Store& store) {
    const auto row = find(store, fromId, toId);
    // A missing request and an accepted one both count as not pending.
    return row && !row->boolean("accepted");
  });
}

kit::Result<void> FriendRequestBook::ask(RecordId fromId, RecordId toId, const std::string& remark) {
  return database_.write([&](kit::Store& store) -> kit::Result<void> {
    auto row = find(store, fromId, toId);
    // Asking again after acceptance succeeds without touching the row or its remark.
    if (row && row->boolean("accepted")) return {};
    if (!row) return saveOrDrop(store, {insertRequest(store, {fromId, toId, remark, false}, nextSequence(store))});
    // A remark that could not be stored must not go out with a later save.
    const std::string before = row->text("remark");
    // Renewing changes only the remark, so the request keeps its original sequence and its place
    // in receivedBy.
    row->setText("remark", remark);
    return saveOrUndo(store, [&] { row->setText("remark", before); });
  });
}

kit::Result<void, ApiRefusal> FriendRequestBook::accept(SchoolTransaction& transaction, RecordId fromId,
                                                        RecordId toId) {
  auto row = find(transaction.store(), fromId, toId);
  // A missing request and one already accepted get the same not-found refusal.
  if (!row || row->boolean("accepted")) return refuse(ApiState::notFound, noSuchRequestMessage);
  row->setBoolean("accepted", true);
  // A rollback marks the row pending again; the row itself stays.
  transaction.onRollback([row] { row->setBoolean("accepted", false); });
  return {};
}

kit::Result<std::vector<FriendRequestRecord>> FriendRequestBook::readSeed(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the friend request seed file " + file.string()));
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  std::vector<FriendRequestRecord> requests;
  // "requests" is required and must be an array, and a file that is not an object at the top level
  // fails the same way.
  const auto list = json.is_object() ? json.value("requests", kit::Value()) : kit::Value();
  bool wellFormed = list.is_array();
  for (const auto& entry : wellFormed ? list : kit::Value::array())
    wellFormed = wellFormed && readRequest(entry, requests);
  if (!wellFormed) return kit::failure(schoolError("the friend request seed file " + file.string() + " is malformed"));
  return requests;
}

}  // namespace school
