/*
 * Brings the data file up to the newest schema step by copying rows out of former data files into
 * it. migrateSchoolFile first has the writer create every step's tables. It then opens its own
 * connection, compares user_version with the steps, and picks the former files of newer steps that
 * exist beside the data file. moveRows attaches those files, copies the matching columns and sets
 * the new version in one immediate transaction. Only after the commit are the former files renamed
 * aside, so a later start does not copy them again.
 */
#include "server/store/SchemaMigration.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "kit/data/Database.h"
#include "kit/data/LockedStore.h"
#include "kit/foundation/Log.h"
#include "server/SchoolError.h"

namespace school {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMovedSuffix = ".migrated";

struct FormerFile {
  fs::path path;
  std::string schema;  // its name while attached
};

// Quotes an identifier for SQL by wrapping it in double quotes and doubling any inner quote: my"t
// becomes "my""t".
std::string sqlName(const std::string& name) {
  std::string text = "\"";
  for (const char c : name) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

void makeTables(kit::LockedStore& writer, const std::vector<SchemaStep>& steps) {
  writer.access([&](kit::Store& store) {
    for (const auto& step : steps) {
      // Counting a table's rows through the writer's store is enough to make the table. This way
      // main holds the current tables before any columns are compared.
      for (const auto* entity : step.tables()) store.count(*entity);  // made on first use
    }
  });
}

std::int64_t userVersion(kit::Database& database) {
  auto statement = database.prepare("PRAGMA user_version");
  // A failed prepare or step reads as version 0.
  return statement.isValid() && statement.step() == kit::Statement::Step::row ? statement.columnInteger(0) : 0;
}

std::vector<std::string> columnsOf(kit::Database& database, const std::string& schema, const std::string& table) {
  std::vector<std::string> columns;
  auto statement = database.prepare("SELECT name FROM pragma_table_info(?1, ?2)");
  // Bind indices start at 0 here: index 0 fills ?1 (the table) and index 1 fills ?2 (the schema).
  statement.bindText(0, table);
  statement.bindText(1, schema);
  while (statement.step() == kit::Statement::Step::row) columns.emplace_back(statement.columnText(0));
  return columns;
}

// The former file's tables by name, with the statement that made them.
kit::Result<std::vector<std::pair<std::string, std::string>>> tablesOf(kit::Database& database,
                                                                       const FormerFile& former) {
  std::vector<std::pair<std::string, std::string>> tables;
  auto statement = database.prepare("SELECT name, sql FROM " + sqlName(former.schema) +
                                    ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
  auto step = statement.isValid() ? statement.step() : kit::Statement::Step::failed;
  for (; step == kit::Statement::Step::row; step = statement.step()) {
    tables.emplace_back(statement.columnText(0), statement.columnText(1));
  }
  // Any end other than done, including a failed prepare, is treated as a failure rather than as a
  // shorter list.
  if (step != kit::Statement::Step::done) {
    return kit::failure(
        schoolError("cannot read the data file " + former.path.string() + ": " + database.errorMessage()));
  }
  return tables;
}

// Copies a table's rows with the columns both files have; a table only the former file has is
// made as it was made there.
kit::Result<void> copyTable(kit::Database& database, const FormerFile& former, const std::string& table,
                            const std::string& creation) {
  auto target = columnsOf(database, "main", table);
  // No columns means main has no such table. It is made with the former file's own statement, and
  // its columns are read again.
  if (target.empty()) {
    if (!database.execute(creation)) {
      return kit::failure(schoolError("cannot make the table " + table + ": " + database.errorMessage()));
    }
    target = columnsOf(database, "main", table);
  }
  std::string columns;
  for (const auto& column : columnsOf(database, former.schema, table)) {
    // Only columns present in both files are copied. For example, a former table with id, name and
    // old, copied into main's id, name and new, copies id and name and leaves new to its default.
    if (std::find(target.begin(), target.end(), column) == target.end()) continue;
    columns += (columns.empty() ? "" : ", ") + sqlName(column);
  }
  // A table that shares no column with main is skipped without an error.
  if (columns.empty()) return {};
  const std::string copy = "INSERT INTO main." + sqlName(table) + " (" + columns + ") SELECT " + columns + " FROM " +
                           sqlName(former.schema) + "." + sqlName(table);
  if (!database.execute(copy)) {
    return kit::failure(schoolError("cannot move the rows of " + table + " from " + former.path.string() + ": " +
                                    database.errorMessage()));
  }
  return {};
}

kit::Result<void> copyAll(kit::Database& database, const std::vector<FormerFile>& formers, std::int64_t version) {
  for (const auto& former : formers) {
    const auto tables = KIT_TRY(tablesOf(database, former));
    for (const auto& [table, creation] : tables) {
      KIT_TRY(copyTable(database, former, table, creation));
    }
  }
  // The version is written inside the same transaction as the copies, so a rollback leaves it
  // unchanged as well.
  if (!database.execute("PRAGMA user_version = " + std::to_string(version))) {
    return kit::failure(schoolError("cannot write the data file's version: " + database.errorMessage()));
  }
  return {};
}

// Attached files stay attached for as long as the object lives.
class Attachments {
 public:
  explicit Attachments(kit::Database& database) : database_(database) {}
  ~Attachments() {
    // Detach results are ignored, since a destructor has no way to return them.
    for (const auto& former : formers_)
      static_cast<void>(database_.execute("DETACH DATABASE " + sqlName(former.schema)));
  }
  Attachments(const Attachments&) = delete;
  Attachments& operator=(const Attachments&) = delete;

  kit::Result<void> attach(const fs::path& file) {
    // Schemas are named former0, former1, … in the order the files are attached.
    FormerFile former{file, "former" + std::to_string(formers_.size())};
    auto statement = database_.prepare("ATTACH DATABASE ?1 AS " + sqlName(former.schema));
    // The path is bound as a parameter; only the quoted schema name is written into the SQL text.
    statement.bindTextCopy(0, file.string());
    if (statement.step() != kit::Statement::Step::done) {
      return kit::failure(schoolError("cannot read the data file " + file.string() + ": " + database_.errorMessage()));
    }
    formers_.push_back(std::move(former));
    return {};
  }
  const std::vector<FormerFile>& formers() const { return formers_; }

 private:
  kit::Database& database_;
  std::vector<FormerFile> formers_;
};

kit::Result<void> moveRows(kit::Database& database, const std::vector<fs::path>& files, std::int64_t version) {
  Attachments attachments(database);
  for (const auto& file : files) {
    KIT_TRY(attachments.attach(file));
  }
  // Every file is attached before the transaction begins, because SQLite refuses ATTACH inside
  // one. BEGIN IMMEDIATE takes the write lock before any row is copied.
  if (!database.execute("BEGIN IMMEDIATE")) {
    return kit::failure(schoolError("cannot write the data file: " + database.errorMessage()));
  }
  auto copied = copyAll(database, attachments.formers(), version);
  if (copied && database.execute("COMMIT")) return {};
  // If copying succeeded, the COMMIT error is reported; otherwise the copy's own error is kept.
  if (copied) copied = kit::failure(schoolError("cannot write the data file: " + database.errorMessage()));
  // The Attachments destructor detaches the files after this, once the transaction has ended.
  static_cast<void>(database.execute("ROLLBACK"));
  return copied;
}

void moveAside(const fs::path& file) {
  // The file and its WAL and shared-memory companions are each renamed with ".migrated" before the
  // suffix, so old.db-wal becomes old.db.migrated-wal. Missing files are skipped, and rename
  // failures are only logged.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = file.string() + suffix;
    std::error_code error;
    if (!fs::exists(from, error)) continue;
    fs::rename(from, file.string() + kMovedSuffix + suffix, error);
    if (error) kit::log("school service: cannot rename ", from.string(), ": ", error.message());
  }
}

}  // namespace

kit::Result<void> migrateSchoolFile(const fs::path& file, kit::LockedStore& writer,
                                    const std::vector<SchemaStep>& steps) {
  makeTables(writer, steps);
  auto opened = kit::Database::open(file.string());
  if (!opened) return kit::failure(schoolError("cannot open the data file " + file.string()));
  const auto database = std::move(opened).value();
  database->setBusyTimeout(1000);
  // A file with no user_version, or one lower than kSchemaBaseVersion, counts as
  // kSchemaBaseVersion.
  const std::int64_t current = std::max(userVersion(*database), kSchemaBaseVersion);
  // Nothing is done when there are no steps or the newest step is not above the current version.
  if (steps.empty() || steps.back().version <= current) return {};

  std::vector<fs::path> formers;
  for (const auto& step : steps) {
    // For example, with current version 3 and steps 2, 4 and 5 where only step 4 names a former
    // file, that file alone is considered and the version becomes 5.
    if (step.version <= current || step.formerFile == nullptr) continue;
    const auto former = file.parent_path() / step.formerFile;
    std::error_code error;
    // Only regular files beside the data file are taken; an error while testing one counts as the
    // file being absent.
    if (fs::is_regular_file(former, error)) formers.push_back(former);
  }
  // moveRows runs even when no former file exists, so the version is still raised.
  KIT_TRY(moveRows(*database, formers, steps.back().version));
  // Files are moved aside only after moveRows has committed.
  for (const auto& former : formers) moveAside(former);
  if (!formers.empty()) kit::log("school service: moved ", formers.size(), " former data files into ", file.string());
  return {};
}

}  // namespace school
