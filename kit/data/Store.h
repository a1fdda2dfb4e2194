#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "kit/data/FetchRequest.h"
#include "kit/data/Predicate.h"
#include "kit/data/Row.h"
#include "kit/data/SortKey.h"
#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace kit {

class Database;
class EntityDescription;
class EntityTable;
class RowRegistry;
class Query;
class Statement;
class StatementCache;

// The local store: one SQLite file in WAL mode, a table per entity, live shared rows.
//
// Reads (fetch, find, count, and the matching of deleteAll) see the saved rows, less the rows
// deleted since the last save; inserts and edits are matched once saved. save() writes every
// insert, edit and delete in one transaction; when it fails nothing is written, the changes
// stay pending for the next save and it answers SQLite's reason.
// A store file that cannot be read is kept aside (renamed "<file>.corrupt-<time>") and a new
// empty one opens.
//
// Threads: a store and its rows belong to the thread that opened it; debug builds assert it.
// The application uses its store on the main thread. A program that serves requests from
// several threads uses LockedStore, which lets one thread at a time in; rows must not leave it.
class Store {
 public:
  // Opens or creates the file; nullptr (and a log line) when no store can be made at `path`,
  // e.g. its folder is missing.
  static std::unique_ptr<Store> open(const std::string& path);

  // The application's one store, opened at start-up and closed at termination.
  static bool setUp(const std::string& path);
  static Store& defaultStore();  // a programming error before setUp
  static bool hasDefaultStore();
  static void cleanUp();

  ~Store();  // closes the file; changes not saved are dropped
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const std::string& path() const;

  // A new row, written by the next save.
  std::shared_ptr<Row> insert(const EntityDescription& entity);

  std::vector<std::shared_ptr<Row>> fetch(const FetchRequest& request);
  std::vector<std::shared_ptr<Row>> findAll(const EntityDescription& entity, Predicate predicate = {},
                                            std::vector<SortKey> sortKeys = {});
  std::shared_ptr<Row> findFirstByAttribute(const EntityDescription& entity, std::string_view attribute,
                                            const Value& value);
  std::shared_ptr<Row> findFirst(const EntityDescription& entity, Predicate predicate,
                                 std::vector<SortKey> sortKeys = {});
  std::size_t count(const EntityDescription& entity, Predicate predicate = {});

  // How SQLite runs a fetch, a line per step ("SEARCH Post USING INDEX ..."): shows whether the
  // fetch finds its rows through an index or reads the whole table. Empty when it cannot tell.
  std::vector<std::string> queryPlan(const FetchRequest& request);

  // Marks rows deleted at once (reads leave them out); the next save removes them from the file.
  void deleteRow(const std::shared_ptr<Row>& row);
  // Takes back a deleteRow that was not saved yet, as when a save that included it failed.
  void restoreRow(const std::shared_ptr<Row>& row);
  // Answers how many rows were marked.
  std::size_t deleteAll(const EntityDescription& entity, Predicate predicate = {});

  bool hasChanges() const;
  // Writes every change at once; when the store is left as it was, the reason (logged here, so
  // callers need not).
  Result<void> save();
  // save() for callers that go on either way: a failure is logged and the changes wait for the
  // next save.
  void saveOrKeepPending();

  // What the application keeps beside the store for as long as it is open (the platform's user
  // info of a store), one object of each type, made on first use.
  template <class T>
  T& userInfo() {
    checkThread();
    auto& slot = userInfo_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  friend class LockedStore;

  Store(std::string path, std::unique_ptr<Database> database);
  void bindToCurrentThread() { ownerThread_ = std::this_thread::get_id(); }
  void checkThread() const;
  // The entity's table, made or brought up to date on first use; why not (logged), when that failed.
  Result<EntityTable*> tableFor(const EntityDescription& entity);
  // The read of a fetch; it refers to the request, which must outlive it.
  Query rowsQuery(EntityTable& table, const FetchRequest& request);
  // Runs a read, handing each result row to `onRow`; why not (logged) when SQLite fails.
  Result<void> run(const Query& query, const std::function<void(const Statement&)>& onRow);
  // The whole save in one transaction: the keys the inserts were given, or why nothing was written.
  Result<std::vector<std::int64_t>> writeTransaction();
  Result<std::vector<std::int64_t>> writeChanges();

  std::string path_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<StatementCache> statements_;
  std::shared_ptr<RowRegistry> registry_;
  std::unordered_map<const EntityDescription*, std::unique_ptr<EntityTable>> tables_;
  std::unordered_map<std::string, const EntityDescription*> entitiesByName_;
  std::thread::id ownerThread_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> userInfo_;
};

}  // namespace kit
