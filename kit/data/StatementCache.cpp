#include "kit/data/StatementCache.h"

#include "kit/data/Database.h"

namespace kit {

Statement* StatementCache::statementFor(const std::string& sql) {
  if (auto found = statements_.find(sql); found != statements_.end()) return &found->second;
  Statement statement = database_.prepare(sql, true);
  if (!statement.isValid()) return nullptr;
  return &statements_.emplace(sql, std::move(statement)).first->second;
}

}  // namespace kit
