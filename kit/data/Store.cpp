/*
 * Front of a SQLite-backed object store. Fetches and counts run cached statements through run()
 * and turn result rows into shared Rows through the RowRegistry. Inserts and deletes only mark the
 * registry until save() writes everything in one transaction. Tables open lazily per entity
 * description and are cached by its address. A store is bound to the thread that opened it, and
 * one process-wide default store is installed by setUp and cleared by cleanUp.
 */
#include "kit/data/Store.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <utility>

#include "kit/data/Database.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/EntityTable.h"
#include "kit/data/ProgrammingError.h"
#include "kit/data/Query.h"
#include "kit/data/RowRegistry.h"
#include "kit/data/StatementCache.h"
#include "kit/data/StatementScope.h"
#include "kit/data/StoreFile.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/MainThread.h"

namespace kit {
namespace {

std::unique_ptr<Store>& defaultSlot() {
  static std::unique_ptr<Store> store;
  return store;
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::string& path) {
  auto database = openStoreFile(path);
  if (!database) return nullptr;
  return std::unique_ptr<Store>(new Store(path, std::move(database)));
}

bool Store::setUp(const std::string& path) {
  auto store = open(path);
  const bool opened = store != nullptr;
  if (!opened) {
    // The application keeps running on a store that lasts until it quits.
    log("store: using a store in memory instead of ", path);
    // SQLite's ":memory:" keeps nothing past this run; the function still returns false.
    store = open(":memory:");
  }
  defaultSlot() = std::move(store);
  return opened;
}

Store& Store::defaultStore() {
  assertMainThread("Store::defaultStore");
  auto& store = defaultSlot();
  // A missing store is a programming error rather than a null return; checkThread then asserts the
  // caller's thread.
  if (!store) programmingError("the default store is used before Store::setUp");
  store->checkThread();
  return *store;
}

bool Store::hasDefaultStore() { return defaultSlot() != nullptr; }

void Store::cleanUp() { defaultSlot().reset(); }

// registry_ comes from make_shared because RowRegistry gives its rows weak_from_this(), which is
// empty for an object no shared_ptr owns.
Store::Store(std::string path, std::unique_ptr<Database> database)
    : path_(std::move(path)),
      database_(std::move(database)),
      statements_(std::make_unique<StatementCache>(*database_)),
      registry_(std::make_shared<RowRegistry>()),
      ownerThread_(std::this_thread::get_id()) {}

Store::~Store() {
  checkThread();
  // Unsaved changes are only logged, never saved here.
  if (registry_->hasChanges()) log("store: ", path_, " closed with changes that were never saved");
}

const std::string& Store::path() const { return path_; }

void Store::checkThread() const {
  assert(std::this_thread::get_id() == ownerThread_ && "a store is used on the thread that opened it only");
}

Result<EntityTable*> Store::tableFor(const EntityDescription& entity) {
  // Only on a cache miss is the name checked, so a second description with a taken name fails on
  // its first use.
  if (auto found = tables_.find(&entity); found != tables_.end()) return found->second.get();
  // Rows are told apart by their description: two of one name would split a table's rows.
  if (entitiesByName_.emplace(entity.name(), &entity).first->second != &entity) {
    programmingError("entity " + entity.name() + " is declared more than once; declare it once, as a static");
  }
  auto table = EntityTable::open(*database_, entity);
  // A failed open is not cached, so the next call tries again; the name entry stays.
  if (!table) {
    log("store: cannot open the table of ", entity.name(), ": ", table.error());
    return failure(std::move(table).error());
  }
  return tables_.emplace(&entity, std::move(table).value()).first->second.get();
}

std::shared_ptr<Row> Store::insert(const EntityDescription& entity) {
  checkThread();
  // Checks the entity now, once for a run of its rows; a table that cannot be made fails the save.
  if (registry_->newestInsertEntity() != &entity) static_cast<void>(tableFor(entity));
  return registry_->insert(entity);
}

Result<void> Store::run(const Query& query, const std::function<void(const Statement&)>& onRow) {
  Statement* statement = statements_->statementFor(query);
  if (statement == nullptr) {
    log("store: cannot read ", path_, ": ", database_->errorMessage());
    return failure(database_->lastError());
  }
  // Declared before bind and step, so each return from here on, failure included, resets the
  // statement.
  StatementScope scope(*statement);
  query.bind(*statement);
  Statement::Step step;
  while ((step = statement->step()) == Statement::Step::row) onRow(*statement);
  // The loop ends on done or failed; only failed is an error, so an empty result succeeds.
  if (step == Statement::Step::failed) {
    log("store: reading ", path_, " failed: ", statement->errorMessage());
    return failure(database_->lastError());
  }
  return {};
}

Query Store::rowsQuery(EntityTable& table, const FetchRequest& request) {
  const Predicate& predicate = request.predicate();
  Query query(Query::Result::rows, table, table.compiled(predicate.format()), predicate.arguments(),
              registry_->deletedKeys(request.entity()));
  query.sortedBy(request.sortKeys()).limitedTo(request.rowLimit());
  return query;
}

std::vector<std::shared_ptr<Row>> Store::fetch(const FetchRequest& request) {
  checkThread();
  const EntityDescription& entity = request.entity();
  EntityTable* table = tableFor(entity).valueOr(nullptr);
  if (table == nullptr) return {};
  const Query query = rowsQuery(*table, request);
  std::vector<std::shared_ptr<Row>> rows;
  // A limited fetch is usually a page of a list: room for it at once, but not for a limit that is
  // only a bound.
  constexpr std::size_t kPageRows = 64;
  // Example: a limit of 1000 reserves 64, a limit of 10 reserves 10, a limit of 0 reserves
  // nothing.
  if (request.rowLimit() > 0) rows.reserve(std::min(request.rowLimit(), kPageRows));
  const auto read = run(query, [&](const Statement& statement) {
    // Column 0 is the key; readValues runs only when no live row exists, so a held row keeps its
    // in-memory values.
    rows.push_back(registry_->rowFor(entity, statement.columnInteger(0), [&] { return table->readValues(statement); }));
  });
  // A failed read returns no rows at all, not the part already read.
  if (!read) rows.clear();
  return rows;
}

std::vector<std::string> Store::queryPlan(const FetchRequest& request) {
  checkThread();
  EntityTable* table = tableFor(request.entity()).valueOr(nullptr);
  if (table == nullptr) return {};
  const Query query = rowsQuery(*table, request);
  // Prepared fresh rather than cached, and finalized when plan leaves scope.
  Statement plan = database_->prepare("EXPLAIN QUERY PLAN " + query.sql());
  if (!plan.isValid()) return {};
  query.bind(plan);
  std::vector<std::string> steps;
  while (plan.step() == Statement::Step::row) steps.emplace_back(plan.columnText(3));  // the step's description
  return steps;
}

std::vector<std::shared_ptr<Row>> Store::findAll(const EntityDescription& entity, Predicate predicate,
                                                 std::vector<SortKey> sortKeys) {
  return fetch(FetchRequest(entity).where(std::move(predicate)).sortBy(std::move(sortKeys)));
}

std::shared_ptr<Row> Store::findFirstByAttribute(const EntityDescription& entity, std::string_view attribute,
                                                 const Value& value) {
  // Checked first: the name goes into the format.
  const auto& name = entity.attributes()[entity.requireIndex(attribute)].name;
  return findFirst(entity, Predicate::withArguments(name + " == %@", {value}));
}

std::shared_ptr<Row> Store::findFirst(const EntityDescription& entity, Predicate predicate,
                                      std::vector<SortKey> sortKeys) {
  auto rows = fetch(FetchRequest(entity).where(std::move(predicate)).sortBy(std::move(sortKeys)).limit(1));
  return rows.empty() ? nullptr : rows.front();
}

std::size_t Store::count(const EntityDescription& entity, Predicate predicate) {
  checkThread();
  EntityTable* table = tableFor(entity).valueOr(nullptr);
  if (table == nullptr) return 0;
  Query query(Query::Result::count, *table, table->compiled(predicate.format()), predicate.arguments(),
              registry_->deletedKeys(entity));
  std::size_t count = 0;
  // A failed read (logged) counts nothing.
  static_cast<void>(
      run(query, [&](const Statement& statement) { count = static_cast<std::size_t>(statement.columnInteger(0)); }));
  return count;
}

void Store::deleteRow(const std::shared_ptr<Row>& row) {
  checkThread();
  if (row) registry_->deleteRow(row);
}

void Store::restoreRow(const std::shared_ptr<Row>& row) {
  checkThread();
  if (row) registry_->restoreRow(row);
}

std::size_t Store::deleteAll(const EntityDescription& entity, Predicate predicate) {
  checkThread();
  EntityTable* table = tableFor(entity).valueOr(nullptr);
  if (table == nullptr) return 0;
  // The keys are read first: marking them keeps every change in the one save transaction.
  std::vector<std::int64_t> keys;
  Query query(Query::Result::keys, *table, table->compiled(predicate.format()), predicate.arguments(),
              registry_->deletedKeys(entity));
  // A failed read marks nothing and reports 0.
  if (!run(query, [&](const Statement& statement) { keys.push_back(statement.columnInteger(0)); })) return 0;
  // The query already left out keys deleted earlier, so the result counts only newly marked rows.
  for (auto key : keys) registry_->deleteStored(entity, key);
  return keys.size();
}

bool Store::hasChanges() const {
  checkThread();
  return registry_->hasChanges();
}

Result<void> Store::save() {
  checkThread();
  // With nothing pending, no transaction is opened.
  if (!registry_->hasChanges()) return {};
  auto written = writeTransaction();
  if (!written) {
    log("store: saving ", path_, " failed (", written.error(), "); nothing was written, the changes are kept");
    return failure(std::move(written).error());
  }
  // Only after a commit does the registry drop its pending lists; on failure they stay for another
  // save.
  registry_->saved(*written);
  return {};
}

// The result is dropped; save has already logged a failure, and its changes stay pending.
void Store::saveOrKeepPending() { static_cast<void>(save()); }

Result<std::vector<std::int64_t>> Store::writeTransaction() {
  // BEGIN IMMEDIATE takes the write lock at once, so a busy database fails here before any write.
  KIT_TRY(database_->execute("BEGIN IMMEDIATE"));
  auto written = writeChanges();
  if (written) {
    // A failed commit replaces the success, so its keys never reach saved().
    if (auto committed = database_->execute("COMMIT"); !committed) written = failure(std::move(committed).error());
  }
  // The reason is read before the rollback, which would replace SQLite's message.
  if (!written && database_->isInTransaction()) static_cast<void>(database_->execute("ROLLBACK"));
  return written;
}

// Writes deletes, edits and inserts inside the open transaction.
Result<std::vector<std::int64_t>> Store::writeChanges() {
  // Stops at the first failing key and returns that failure.
  const auto removeRows = [&](const EntityDescription& entity, const std::set<std::int64_t>& keys) -> Result<void> {
    EntityTable* table = KIT_TRY(tableFor(entity));
    for (auto key : keys) KIT_TRY(table->remove(key));
    return {};
  };
  Result<void> deleted;
  registry_->forEachDeletion([&](const EntityDescription& entity, const std::set<std::int64_t>& keys) {
    // forEachDeletion cannot be stopped, so after a failure this check skips the remaining
    // entities.
    if (deleted) deleted = removeRows(entity, keys);
  });
  KIT_TRY(std::move(deleted));

  for (const auto& row : registry_->changedRows()) {
    // A row edited and then deleted is only removed.
    if (row->isDeleted()) continue;
    EntityTable* table = KIT_TRY(tableFor(row->entity()));
    KIT_TRY(table->update(*row));
  }
  // Inserts go in runs of one entity, in the order they were made.
  const std::span<const std::shared_ptr<Row>> inserted = registry_->insertedRows();
  std::vector<std::int64_t> insertedKeys;
  insertedKeys.reserve(inserted.size());
  // end scans ahead while rows share an entity: inserts A, A, B, A make three runs, and
  // insertedKeys grows in insertedRows() order, as saved() needs.
  for (std::size_t start = 0, end = 0; start < inserted.size(); start = end) {
    const EntityDescription& entity = inserted[start]->entity();
    while (end < inserted.size() && &inserted[end]->entity() == &entity) ++end;
    EntityTable* runTable = KIT_TRY(tableFor(entity));
    KIT_TRY(runTable->insert(inserted.subspan(start, end - start), insertedKeys));
  }
  return insertedKeys;
}

}  // namespace kit
