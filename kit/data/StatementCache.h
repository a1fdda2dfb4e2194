#pragma once

#include <string>
#include <unordered_map>

#include "kit/data/Statement.h"

namespace kit {

class Database;

// Prepared statements kept by their SQL text: each query shape is compiled once per store.
class StatementCache {
 public:
  explicit StatementCache(Database& database) : database_(database) {}

  // The statement for `sql`, compiled on first use; nullptr when it does not compile.
  Statement* statementFor(const std::string& sql);

 private:
  Database& database_;
  std::unordered_map<std::string, Statement> statements_;
};

}  // namespace kit
