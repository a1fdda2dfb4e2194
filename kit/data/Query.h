#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kit/data/SortKey.h"
#include "kit/foundation/Value.h"

namespace kit {

class CompiledPredicate;
class EntityTable;
class Statement;

// One read of an entity's table: its SQL text, which names the statement's shape in the cache,
// and the parameters bound on each run. Rows deleted since the last save are left out.
class Query {
 public:
  enum class Result { rows, count, keys };

  Query(Result result, EntityTable& table, const CompiledPredicate& predicate, const std::vector<Value>& arguments,
        const std::set<std::int64_t>& deletedKeys);

  // What tells reads apart for the statement they run: reads of one shape have one SQL text,
  // so a store prepares it once and finds it again without building the text.
  struct Shape {
    const CompiledPredicate* predicate;  // one per table and format
    Result result;
    bool excludesDeleted;
    bool limited;
    std::string order;  // each sort attribute followed by + or -

    bool operator==(const Shape&) const = default;
  };

  Query& sortedBy(const std::vector<SortKey>& keys);
  Query& limitedTo(std::size_t rows);

  Shape shape() const;
  std::string sql() const;
  void bind(Statement& statement) const;

 private:
  Result result_;
  EntityTable& table_;
  const CompiledPredicate& predicate_;
  const std::vector<Value>& arguments_;
  const std::set<std::int64_t>& deletedKeys_;
  const std::vector<SortKey>* sortKeys_ = nullptr;
  std::size_t limit_ = 0;
};

}  // namespace kit
