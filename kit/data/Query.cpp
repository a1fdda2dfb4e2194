/*
 * Builds the SQL text of one read from its result kind, predicate, deleted keys, sort keys and
 * limit, and binds the parameters in the order that text places them: the predicate's, then the
 * deleted-key list, then the limit. shape() sums up the same choices, so that equal shapes give
 * equal text. A Query holds only references and a pointer, so the table, predicate, arguments,
 * deleted keys and sort keys must outlive it.
 */
#include "kit/data/Query.h"

#include "kit/data/CompiledPredicate.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/EntityTable.h"
#include "kit/data/ProgrammingError.h"
#include "kit/data/Statement.h"

namespace kit {

Query::Query(Result result, EntityTable& table, const CompiledPredicate& predicate, const std::vector<Value>& arguments,
             const std::set<std::int64_t>& deletedKeys)
    : result_(result), table_(table), predicate_(predicate), arguments_(arguments), deletedKeys_(deletedKeys) {}

Query& Query::sortedBy(const std::vector<SortKey>& keys) {
  sortKeys_ = &keys;
  return *this;
}

Query& Query::limitedTo(std::size_t rows) {
  limit_ = rows;
  return *this;
}

Query::Shape Query::shape() const {
  // Mirrors sql(): a limit counts only for row reads, and 0 means no limit.
  Shape shape{&predicate_, result_, !deletedKeys_.empty(), result_ == Result::rows && limit_ > 0, {}};
  if (result_ == Result::rows && sortKeys_ != nullptr) {
    for (const auto& key : *sortKeys_) (shape.order += key.attribute) += key.ascending ? '+' : '-';
  }
  return shape;
}

std::string Query::sql() const {
  std::string sql = "SELECT ";
  switch (result_) {
    case Result::rows: sql += table_.selectedColumns(); break;
    case Result::count: sql += "count(*)"; break;
    case Result::keys: sql += "\"Z_PK\""; break;
  }
  sql += " FROM " + table_.quotedName();

  std::string condition = predicate_.sql();
  // The deleted keys go in as one JSON array parameter, so the SQL text stays the same however
  // many keys there are.
  if (!deletedKeys_.empty()) {
    // The parentheses keep an OR inside the predicate from binding looser than the AND added here.
    if (!condition.empty()) condition = "(" + condition + ") AND ";
    condition += "\"Z_PK\" NOT IN (SELECT value FROM json_each(?))";
  }
  if (!condition.empty()) sql += " WHERE " + condition;

  if (result_ == Result::rows) {
    std::string order;
    const auto& entity = table_.entity();
    if (sortKeys_ != nullptr) {
      for (const auto& key : *sortKeys_) {
        if (!entity.indexOf(key.attribute)) {
          programmingError("cannot sort " + entity.name() + " by \"" + key.attribute + "\": no such attribute");
        }
        order +=
            (order.empty() ? "" : ", ") + std::string("\"") + key.attribute + "\"" + (key.ascending ? "" : " DESC");
      }
    }
    // Without sort keys, the order rows were first saved in.
    sql += " ORDER BY " + (order.empty() ? std::string("\"Z_PK\"") : order);
    if (limit_ > 0) sql += " LIMIT ?";
  }
  return sql;
}

void Query::bind(Statement& statement) const {
  // The predicate binds from index 0 and answers the next free index. The key list and the limit
  // then take the following indexes, in the order that sql() wrote their placeholders.
  int index = predicate_.bind(statement, 0, arguments_);
  if (!deletedKeys_.empty()) {
    // Keys {3, 7} become the text "[3,7]", in the set's ascending order.
    std::string keys = "[";
    for (auto key : deletedKeys_) {
      if (keys.size() > 1) keys += ',';
      keys += std::to_string(key);
    }
    keys += ']';
    statement.bindTextCopy(index++, keys);
  }
  if (result_ == Result::rows && limit_ > 0) statement.bindInteger(index, static_cast<std::int64_t>(limit_));
}

}  // namespace kit
