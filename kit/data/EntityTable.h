#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/data/CompiledPredicate.h"
#include "kit/data/RowFields.h"
#include "kit/data/Statement.h"
#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace kit {

class Database;
class EntityDescription;
class Row;

// The table of one entity: made on first use (columns added for attributes a file lacks), with
// its row statements prepared once and its predicates compiled once.
class EntityTable {
 public:
  // SQLite's reason when the table cannot be made or brought up to date.
  static Result<std::unique_ptr<EntityTable>> open(Database& database, const EntityDescription& entity);

  const EntityDescription& entity() const { return entity_; }
  // "E" and "Z_PK", "a", "b"...: the table and the columns rows are read from, key first.
  const std::string& quotedName() const { return quotedName_; }
  const std::string& selectedColumns() const { return selectedColumns_; }

  const CompiledPredicate& compiled(const std::string& format);

  // Writes inside the caller's transaction; SQLite's reason when it refuses. Inserted rows (all
  // of this entity) take the keys after the table's largest, appended to `keys` in order.
  Result<void> insert(std::span<const std::shared_ptr<Row>> rows, std::vector<std::int64_t>& keys);
  Result<void> update(const Row& row);
  Result<void> remove(std::int64_t key);

  // A row's attribute values from the selected columns, starting after the key.
  RowFields readValues(const Statement& statement) const;

 private:
  EntityTable(Database& database, const EntityDescription& entity);
  Result<void> makeSchema();
  Result<void> writeSchema();
  Result<void> prepareStatements();
  Result<std::int64_t> nextKey();
  // Runs a write statement to its end.
  Result<void> stepped(Statement& statement);
  // The last failure of the table's statements, named after the entity.
  Error lastError() const;
  // Binds the row's values from parameter `index` on; answers the next index.
  int bindValues(Statement& statement, int index, const Row& row);

  Database& database_;
  const EntityDescription& entity_;
  std::string quotedName_;
  std::string selectedColumns_;
  std::size_t batchRows_ = 1;
  Statement insertOne_;
  Statement insertBatch_;  // batchRows_ rows at once: fewer statement runs for large saves
  Statement largestKey_;
  Statement update_;
  Statement delete_;
  std::unordered_map<std::string, CompiledPredicate> predicates_;
};

}  // namespace kit
