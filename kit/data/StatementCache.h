#pragma once

#include <cstddef>
#include <unordered_map>

#include "kit/data/Query.h"
#include "kit/data/Statement.h"

namespace kit {

class Database;

// Prepared statements kept by the shape of their query: each shape is compiled once per store.
class StatementCache {
 public:
  explicit StatementCache(Database& database) : database_(database) {}

  // The statement for `query`, compiled on first use; nullptr when it does not compile.
  Statement* statementFor(const Query& query);

 private:
  struct ShapeHash {
    std::size_t operator()(const Query::Shape& shape) const;
  };

  Database& database_;
  std::unordered_map<Query::Shape, Statement, ShapeHash> statements_;
};

}  // namespace kit
