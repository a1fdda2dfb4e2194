#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/data/Statement.h"
#include "kit/foundation/Result.h"

struct sqlite3;

namespace kit {

// One SQLite connection, closed on destruction.
class Database {
 public:
  // Opens or creates the file; SQLite's reason when it cannot.
  static Result<std::unique_ptr<Database>> open(const std::string& path);

  explicit Database(sqlite3* connection) : connection_(connection) {}
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // SQLite's reason (see lastError) when the statement fails.
  Result<void> execute(std::string_view sql);
  // An invalid statement when the SQL does not compile (see errorMessage()).
  Statement prepare(std::string_view sql, bool keptLong = false);
  std::int64_t lastInsertKey() const;
  bool isInTransaction() const;
  bool isReadOnly() const;
  void setBusyTimeout(int milliseconds);

  std::string errorMessage() const;
  // The last failure as an error of the "SQLite" domain with SQLite's extended code, its message
  // preceded by `context` when one is given.
  Error lastError(std::string_view context = {}) const;
  // The last failure was another connection holding the file, not a fault of the file itself.
  bool lastFailureWasBusy() const;

 private:
  sqlite3* connection_;
};

}  // namespace kit
