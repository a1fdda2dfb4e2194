/*
 * Creates, updates and writes the SQLite table of one entity. open builds the table object, brings
 * the file's schema up to date inside a savepoint, then prepares the insert, batch insert, largest
 * key, update and delete statements once; either step failing drops the table. Every statement
 * lists the key column "Z_PK" and then the entity's attributes in declaration order, and
 * bindValues and readValues rely on that same order. Predicates are compiled once per format text
 * and cached for the table's life.
 */
#include "kit/data/EntityTable.h"

#include <algorithm>
#include <limits>
#include <set>

#include "kit/data/ColumnCodec.h"
#include "kit/data/Database.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/StatementScope.h"

namespace kit {
namespace {

// Double quotes make the name an SQL identifier, so an attribute named like an SQL keyword still
// works as a column.
std::string quoted(const std::string& identifier) { return "\"" + identifier + "\""; }

// SQLite compares column names without regard to ASCII case, so both sides are folded before
// comparing; otherwise "Birthday" on file and "birthday" declared would look different and ADD
// COLUMN would be refused as a duplicate.
std::string folded(std::string_view name) {
  std::string result(name);
  for (char& c : result) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return result;
}

// The three integer widths and booleans share INTEGER, dates are kept as REAL numbers, and text,
// transformable and any value outside the enum fall through to TEXT.
const char* columnType(AttributeType type) {
  switch (type) {
    case AttributeType::integer16:
    case AttributeType::integer32:
    case AttributeType::integer64:
    case AttributeType::boolean: return "INTEGER";
    case AttributeType::floatingPoint:
    case AttributeType::date: return "REAL";
    case AttributeType::text:
    case AttributeType::transformable: break;
  }
  return "TEXT";
}

// For example {"birthday", date} gives "\"birthday\" REAL".
std::string columnDefinition(const Attribute& attribute) {
  return quoted(attribute.name) + " " + columnType(attribute.type);
}

// Named by what it covers ("Entity(a,b)", which no two declarations share), so a file keeps one
// index per declaration across launches.
std::string indexDefinition(const std::string& entityName, const EntityIndex& index) {
  // For entity "User" and index {id, name}: columns is "\"id\", \"name\"", names is "id,name", and
  // the statement is CREATE INDEX IF NOT EXISTS "User(id,name)" ON "User" ("id", "name").
  std::string columns;
  std::string names;
  for (const auto& attribute : index.attributes) {
    columns += (columns.empty() ? "" : ", ") + quoted(attribute);
    names += (names.empty() ? "" : ",") + attribute;
  }
  return "CREATE INDEX IF NOT EXISTS " + quoted(entityName + "(" + names + ")") + " ON " + quoted(entityName) + " (" +
         columns + ")";
}

}  // namespace

// The schema comes before the statements because preparing against a column the file lacks would
// fail; on a failure the unique_ptr releases the half-built table.
Result<std::unique_ptr<EntityTable>> EntityTable::open(Database& database, const EntityDescription& entity) {
  std::unique_ptr<EntityTable> table(new EntityTable(database, entity));
  KIT_TRY(table->makeSchema());
  KIT_TRY(table->prepareStatements());
  return table;
}

// With attributes id and birthday, selectedColumns_ is "\"Z_PK\", \"id\", \"birthday\"", which is
// why readValues starts at column 1.
EntityTable::EntityTable(Database& database, const EntityDescription& entity)
    : database_(database), entity_(entity), quotedName_(quoted(entity.name())), selectedColumns_(quoted("Z_PK")) {
  for (const auto& attribute : entity.attributes()) selectedColumns_ += ", " + quoted(attribute.name);
}

// Creates the table, or adds the columns and indexes declared since the file was made; all or
// nothing, so a failure leaves the file as it was.
Result<void> EntityTable::makeSchema() {
  // Outside a transaction SAVEPOINT starts one that RELEASE commits, so this works whether or not
  // the caller already holds a transaction.
  KIT_TRY(database_.execute("SAVEPOINT entity_schema"));
  // Holds SQLite's message from before the rollback, which would replace it.
  auto written = writeSchema();
  // Neither can fail once the savepoint stands; a failure would show in the next statement.
  if (!written) static_cast<void>(database_.execute("ROLLBACK TO entity_schema"));
  // ROLLBACK TO leaves the savepoint open, so RELEASE is needed on both paths to close it.
  static_cast<void>(database_.execute("RELEASE entity_schema"));
  return written;
}

// CREATE TABLE IF NOT EXISTS does nothing to an existing table, so attributes added since come
// from comparing with the file's columns.
Result<void> EntityTable::writeSchema() {
  std::string create = "CREATE TABLE IF NOT EXISTS " + quotedName_ + " (\"Z_PK\" INTEGER PRIMARY KEY";
  for (const auto& attribute : entity_.attributes()) create += ", " + columnDefinition(attribute);
  KIT_TRY(database_.execute(create + ")"));

  std::set<std::string> existing;
  {
    // Column 1 of each table_info row is the column's name.
    Statement columns = database_.prepare("PRAGMA table_info(" + quotedName_ + ")");
    if (!columns.isValid()) return failure(lastError());
    Statement::Step step;
    while ((step = columns.step()) == Statement::Step::row) existing.insert(folded(columns.columnText(1)));
    if (step == Statement::Step::failed) return failure(lastError());
  }
  // Columns added this way read as NULL, that is unset, in rows already on file.
  for (const auto& attribute : entity_.attributes()) {
    if (existing.contains(folded(attribute.name))) continue;
    KIT_TRY(database_.execute("ALTER TABLE " + quotedName_ + " ADD COLUMN " + columnDefinition(attribute)));
  }
  // Indexes come after the columns because an index may name a column added just above; IF NOT
  // EXISTS makes a repeat open a no-op.
  for (const auto& index : entity_.indexes()) KIT_TRY(database_.execute(indexDefinition(entity_.name(), index)));
  return {};
}

// Insert lists the key first, while update sets the attributes only and takes the key as its last
// parameter.
Result<void> EntityTable::prepareStatements() {
  std::string columns = quoted("Z_PK");
  std::string parameters = "?";
  std::string assignments;
  for (const auto& attribute : entity_.attributes()) {
    columns += ", " + quoted(attribute.name);
    parameters += ", ?";
    assignments += (assignments.empty() ? "" : ", ") + quoted(attribute.name) + " = ?";
  }
  // Within SQLite's smallest parameter limit (999), at most 32 rows a statement.
  const std::size_t perRow = entity_.attributes().size() + 1;
  // Three attributes give 4 parameters a row, 999 / 4 = 249, capped at 32 rows; 40 attributes give
  // 999 / 41 = 24 rows; over 998 attributes give 0, raised to 1.
  batchRows_ = std::max<std::size_t>(1, std::min<std::size_t>(32, 999 / perRow));
  const std::string insert = "INSERT INTO " + quotedName_ + " (" + columns + ") VALUES ";
  std::string rows = "(" + parameters + ")";
  for (std::size_t i = 1; i < batchRows_; ++i) rows += ", (" + parameters + ")";

  insertOne_ = database_.prepare(insert + "(" + parameters + ")", true);
  insertBatch_ = database_.prepare(insert + rows, true);
  largestKey_ = database_.prepare("SELECT max(\"Z_PK\") FROM " + quotedName_, true);
  // With no attributes "SET" would have nothing after it, so update_ stays unprepared and update
  // returns at once.
  if (!assignments.empty()) {
    update_ = database_.prepare("UPDATE " + quotedName_ + " SET " + assignments + " WHERE \"Z_PK\" = ?", true);
  }
  delete_ = database_.prepare("DELETE FROM " + quotedName_ + " WHERE \"Z_PK\" = ?", true);
  const bool prepared = insertOne_.isValid() && insertBatch_.isValid() && largestKey_.isValid() &&
                        (assignments.empty() || update_.isValid()) && delete_.isValid();
  if (!prepared) return failure(lastError());
  return {};
}

Error EntityTable::lastError() const { return database_.lastError(entity_.name()); }

// A write statement ends in done; a row or a failure is reported as SQLite's reason named after
// the entity.
Result<void> EntityTable::stepped(Statement& statement) {
  if (statement.step() != Statement::Step::done) return failure(lastError());
  return {};
}

// References handed out stay valid because an unordered_map keeps its elements in place when it
// grows.
const CompiledPredicate& EntityTable::compiled(const std::string& format) {
  if (auto found = predicates_.find(format); found != predicates_.end()) return found->second;
  return predicates_.emplace(format, CompiledPredicate(entity_, format)).first->second;
}

// An empty table gives max() NULL, so the first key is 1; a largest key of 41 gives 42.
Result<std::int64_t> EntityTable::nextKey() {
  StatementScope scope(largestKey_);
  if (largestKey_.step() != Statement::Step::row) return failure(lastError());
  if (largestKey_.columnType(0) == Statement::ColumnType::null) return 1;
  const std::int64_t largest = largestKey_.columnInteger(0);
  if (largest == std::numeric_limits<std::int64_t>::max()) {
    return failure(Error::described("SQLite", entity_.name() + ": every key is taken"));
  }
  return largest + 1;
}

// Keys are counted up from one nextKey call, so all rows of a call get consecutive keys. With
// batchRows_ 32, 70 rows run as two 32-row statements and then six single-row ones.
Result<void> EntityTable::insert(std::span<const std::shared_ptr<Row>> rows, std::vector<std::int64_t>& keys) {
  std::int64_t key = KIT_TRY(nextKey());
  while (!rows.empty()) {
    const bool batch = rows.size() >= batchRows_;
    Statement& statement = batch ? insertBatch_ : insertOne_;
    const std::size_t count = batch ? batchRows_ : 1;
    StatementScope scope(statement);
    int index = 0;
    for (std::size_t i = 0; i < count; ++i) {
      keys.push_back(key);
      statement.bindInteger(index, key++);
      // Each row takes its key at `index` and its attribute values right after; the returned index
      // is where the next row starts.
      index = bindValues(statement, index + 1, *rows[i]);
    }
    KIT_TRY(stepped(statement));
    rows = rows.subspan(count);
  }
  return {};
}

Result<void> EntityTable::update(const Row& row) {
  if (!update_.isValid()) return {};  // nothing to write for an entity without attributes
  StatementScope scope(update_);
  // Attributes bind from parameter 0, and the returned index is the WHERE key's: two attributes
  // take 0 and 1, the key 2.
  update_.bindInteger(bindValues(update_, 0, row), row.key_);
  return stepped(update_);
}

// A key with no row still runs to done, so removing an absent row succeeds.
Result<void> EntityTable::remove(std::int64_t key) {
  StatementScope scope(delete_);
  delete_.bindInteger(0, key);
  return stepped(delete_);
}

int EntityTable::bindValues(Statement& statement, int index, const Row& row) {
  return bindFields(statement, index, row.fields_);
}

RowFields EntityTable::readValues(const Statement& statement) const {
  return readFields(statement, 1, entity_.attributes());
}

}  // namespace kit
