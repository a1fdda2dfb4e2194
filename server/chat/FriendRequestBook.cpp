#include "server/chat/FriendRequestBook.h"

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

// "sequence" orders the requests as they were first asked, so the newest can come first.
const kit::EntityDescription& requestEntity() {
  static const kit::EntityDescription description("FriendRequest",
                                                  {{"from_id", AttributeType::integer64},
                                                   {"to_id", AttributeType::integer64},
                                                   {"remark", AttributeType::text},
                                                   {"accepted", AttributeType::boolean},
                                                   {"sequence", AttributeType::integer64}},
                                                  {{{"from_id", "to_id"}}});
  return description;
}

kit::Predicate between(RecordId fromId, RecordId toId) { return {"from_id == %@ and to_id == %@", fromId, toId}; }

std::shared_ptr<kit::Row> find(kit::Store& store, RecordId fromId, RecordId toId) {
  return store.findFirst(requestEntity(), between(fromId, toId));
}

FriendRequestRecord recordFrom(const kit::Row& row) {
  return {row.integer("from_id"), row.integer("to_id"), row.text("remark"), row.boolean("accepted")};
}

std::int64_t nextSequence(kit::Store& store) {
  const auto last = store.fetch(kit::FetchRequest(requestEntity()).sortBy("sequence", false).limit(1));
  return last.empty() ? 1 : last.front()->integer("sequence") + 1;
}

void fill(kit::Row& row, const FriendRequestRecord& request, std::int64_t sequence) {
  row.setInteger("from_id", request.fromId);
  row.setInteger("to_id", request.toId);
  row.setText("remark", request.remark);
  row.setBoolean("accepted", request.accepted);
  row.setInteger("sequence", sequence);
}

// Saves, or drops what was not saved so that it cannot ride on a later save.
bool saveOrUndo(kit::Store& store, const std::vector<std::shared_ptr<kit::Row>>& inserted) {
  if (store.save()) return true;
  for (const auto& row : inserted) store.deleteRow(row);
  return false;
}

bool readRequest(const kit::Value& entry, std::vector<FriendRequestRecord>& requests) {
  if (!entry.is_object() || !isSeedId(entry.value("from", kit::Value())) ||
      !isSeedId(entry.value("to", kit::Value())) || !entry.value("remark", kit::Value("")).is_string() ||
      !entry.value("accepted", kit::Value(false)).is_boolean()) {
    return false;
  }
  requests.push_back({entry["from"].get<RecordId>(), entry["to"].get<RecordId>(), entry.value("remark", ""),
                      entry.value("accepted", false)});
  return requests.back().fromId != requests.back().toId;
}

}  // namespace

std::vector<const kit::EntityDescription*> FriendRequestBook::tables() { return {&requestEntity()}; }

FriendRequestBook::FriendRequestBook(SchoolDatabase& database) : database_(database) {}

FriendRequestBook::~FriendRequestBook() = default;

bool FriendRequestBook::isEmpty() const {
  return database_.read([](kit::Store& store) { return store.count(requestEntity()) == 0; });
}

bool FriendRequestBook::insert(const std::vector<FriendRequestRecord>& requests) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> inserted;
    auto sequence = nextSequence(store);
    for (const auto& request : requests) {
      if (find(store, request.fromId, request.toId)) continue;
      inserted.push_back(store.insert(requestEntity()));
      fill(*inserted.back(), request, sequence++);
    }
    return saveOrUndo(store, inserted);
  });
}

std::vector<FriendRequestRecord> FriendRequestBook::receivedBy(RecordId account) const {
  return database_.read([&](kit::Store& store) {
    std::vector<FriendRequestRecord> requests;
    for (const auto& row :
         store.fetch(kit::FetchRequest(requestEntity()).where({"to_id == %@", account}).sortBy("sequence", false))) {
      requests.push_back(recordFrom(*row));
    }
    return requests;
  });
}

bool FriendRequestBook::isPending(RecordId fromId, RecordId toId) const {
  return database_.read([&](kit::Store& store) {
    const auto row = find(store, fromId, toId);
    return row && !row->boolean("accepted");
  });
}

bool FriendRequestBook::ask(RecordId fromId, RecordId toId, const std::string& remark) {
  return database_.write([&](kit::Store& store) {
    auto row = find(store, fromId, toId);
    if (row && row->boolean("accepted")) return true;
    std::vector<std::shared_ptr<kit::Row>> inserted;
    if (row) {
      row->setText("remark", remark);
    } else {
      inserted.push_back(store.insert(requestEntity()));
      fill(*inserted.back(), {fromId, toId, remark, false}, nextSequence(store));
    }
    return saveOrUndo(store, inserted);
  });
}

bool FriendRequestBook::accept(RecordId fromId, RecordId toId) {
  return database_.transact([&](SchoolTransaction& transaction) { return accept(transaction, fromId, toId); });
}

bool FriendRequestBook::accept(SchoolTransaction& transaction, RecordId fromId, RecordId toId) {
  auto row = find(transaction.store(), fromId, toId);
  if (!row || row->boolean("accepted")) return false;
  row->setBoolean("accepted", true);
  transaction.onRollback([row] { row->setBoolean("accepted", false); });
  return true;
}

kit::Result<std::vector<FriendRequestRecord>> FriendRequestBook::readSeed(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the friend request seed file " + file.string()));
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  std::vector<FriendRequestRecord> requests;
  const auto list = json.is_object() ? json.value("requests", kit::Value()) : kit::Value();
  bool wellFormed = list.is_array();
  for (const auto& entry : wellFormed ? list : kit::Value::array())
    wellFormed = wellFormed && readRequest(entry, requests);
  if (!wellFormed) return kit::failure(schoolError("the friend request seed file " + file.string() + " is malformed"));
  return requests;
}

}  // namespace school
