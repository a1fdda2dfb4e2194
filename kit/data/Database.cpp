#include "kit/data/Database.h"

#include <sqlite3.h>

#include <string>

#include "kit/foundation/PrivateFiles.h"

namespace kit {
namespace {

// SQLite counts every allocation of the process under one global mutex unless told not to
// before it starts; nothing here asks for those counts, and connections used on many threads at
// once would otherwise queue on that mutex.
void configureSqliteOnce() {
  static const bool configured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)configured;
}

}  // namespace

Result<std::unique_ptr<Database>> Database::open(const std::string& path) {
  // SQLite makes its files readable by all; a store holds one user's data. Its journal files
  // copy the mode of the main file.
  if (path != ":memory:" && !path.empty()) {
    if (const auto made = makePrivateFile(path); !made) {
      return failure(Error{"SQLite", SQLITE_CANTOPEN, "cannot create " + path + ": " + made.error().description, {}});
    }
  }
  configureSqliteOnce();
  sqlite3* connection = nullptr;
  // One thread at a time uses a connection (see Store), so SQLite's own mutexes are not needed.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int result = sqlite3_open_v2(path.c_str(), &connection, flags, nullptr);
  if (result != SQLITE_OK) {
    std::string reason = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(result);
    sqlite3_close_v2(connection);
    return failure(Error{"SQLite", result, std::move(reason), {}});
  }
  sqlite3_extended_result_codes(connection, 1);
  return std::make_unique<Database>(connection);
}

Database::~Database() { sqlite3_close_v2(connection_); }

Result<void> Database::execute(std::string_view sql) {
  if (sqlite3_exec(connection_, std::string(sql).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failure(lastError());
  }
  return {};
}

Statement Database::prepare(std::string_view sql, bool keptLong) {
  sqlite3_stmt* statement = nullptr;
  const unsigned flags = keptLong ? SQLITE_PREPARE_PERSISTENT : 0;
  if (sqlite3_prepare_v3(connection_, sql.data(), static_cast<int>(sql.size()), flags, &statement, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(statement);
    return Statement();
  }
  return Statement(statement);
}

std::int64_t Database::lastInsertKey() const { return sqlite3_last_insert_rowid(connection_); }

bool Database::isInTransaction() const { return sqlite3_get_autocommit(connection_) == 0; }

bool Database::isReadOnly() const { return sqlite3_db_readonly(connection_, "main") == 1; }

void Database::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(connection_, milliseconds); }

std::string Database::errorMessage() const { return sqlite3_errmsg(connection_); }

Error Database::lastError(std::string_view context) const {
  std::string description = context.empty() ? std::string() : std::string(context) + ": ";
  description += sqlite3_errmsg(connection_);
  return Error{"SQLite", sqlite3_extended_errcode(connection_), std::move(description), {}};
}

bool Database::lastFailureWasBusy() const {
  const int code = sqlite3_errcode(connection_) & 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

}  // namespace kit
