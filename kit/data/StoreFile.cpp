#include "kit/data/StoreFile.h"

#include <filesystem>
#include <optional>

#include "kit/data/Database.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Log.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

// The layout this code writes: a table per entity keyed by "Z_PK".
constexpr std::int64_t kStoreFormatVersion = 1;
constexpr int kBusyTimeoutMilliseconds = 1000;

struct Attempt {
  std::unique_ptr<Database> database;
  std::string error;
  bool busy = false;
};

std::optional<std::int64_t> readInteger(Database& database, const std::string& sql) {
  Statement statement = database.prepare(sql);
  if (!statement.isValid() || statement.step() != Statement::Step::row) return std::nullopt;
  return statement.columnInteger(0);
}

std::optional<std::string> readText(Database& database, const std::string& sql) {
  Statement statement = database.prepare(sql);
  if (!statement.isValid() || statement.step() != Statement::Step::row) return std::nullopt;
  return std::string(statement.columnText(0));
}

// Opens the file and reads enough of it to know it is a database we can write.
Attempt attemptOpen(const std::string& path) {
  Attempt attempt;
  auto opened = Database::open(path);
  if (!opened) {
    attempt.error = opened.error().description;
    return attempt;
  }
  auto database = std::move(opened).value();
  database->setBusyTimeout(kBusyTimeoutMilliseconds);
  const auto fail = [&](std::string error) {
    attempt.error = std::move(error);
    attempt.busy = database->lastFailureWasBusy();
    return std::move(attempt);
  };

  const auto version = readInteger(*database, "PRAGMA user_version");
  if (!version || !readInteger(*database, "SELECT count(*) FROM sqlite_master")) return fail(database->errorMessage());
  if (database->isReadOnly()) return fail("the file is read-only");
  const auto journal = readText(*database, "PRAGMA journal_mode = WAL");
  if (!journal) return fail(database->errorMessage());
  if (*journal != "wal") log("store: ", path, " keeps the ", *journal, " journal; WAL is not available there");
  // With WAL a commit survives a crash of the process; only a power cut may undo the last one.
  if (!database->execute("PRAGMA synchronous = NORMAL")) return fail(database->errorMessage());

  // A higher version is the file owner's: a program that numbers its own schema's migrations
  // counts on from the store format's.
  if (*version == 0 && !database->execute("PRAGMA user_version = " + std::to_string(kStoreFormatVersion))) {
    return fail(database->errorMessage());
  }
  attempt.database = std::move(database);
  return attempt;
}

void moveSidecar(const std::string& path, const fs::path& aside, const char* suffix) {
  const fs::path sidecar = path + suffix;
  std::error_code error;
  if (!fs::exists(sidecar, error)) return;
  fs::rename(sidecar, aside.string() + suffix, error);
  if (error) log("store: cannot move ", sidecar.string(), " aside: ", error.message());
}

}  // namespace

std::unique_ptr<Database> openStoreFile(const std::string& path) {
  std::error_code error;
  const bool existingFile = fs::is_regular_file(path, error);
  Attempt attempt = attemptOpen(path);
  if (attempt.database) return std::move(attempt.database);
  // Only a regular file is set aside; a folder in its place, or a file in use, is left alone.
  if (!existingFile || attempt.busy) {
    log("store: cannot open ", path, ": ", attempt.error);
    return nullptr;
  }

  const auto aside = moveAside(path);
  if (!aside) {
    log("store: ", path, " cannot be read (", attempt.error, ") and cannot be moved aside (", aside.error().description,
        ")");
    return nullptr;
  }
  moveSidecar(path, *aside, "-wal");
  moveSidecar(path, *aside, "-shm");
  moveSidecar(path, *aside, "-journal");
  log("store: ", path, " cannot be read (", attempt.error, "); kept as ", aside->string(), ", starting empty");

  Attempt fresh = attemptOpen(path);
  if (!fresh.database) log("store: cannot open ", path, ": ", fresh.error);
  return std::move(fresh.database);
}

}  // namespace kit
