/*
 * Wraps one sqlite3_stmt, owned alone: moves hand it over and leave the source null, and
 * destruction or move assignment finalizes the held one. Binding shifts the 0-based parameter
 * indexes to SQLite's 1-based ones, while column indexes pass through unchanged. step() and
 * columnType() fold SQLite's codes into small enums.
 */
#include "kit/data/Statement.h"

#include <sqlite3.h>

#include <utility>

namespace kit {

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // sqlite3_finalize on a null handle is a no-op, so an empty Statement can be assigned over.
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(statement_); }

void Statement::bindNull(int index) { sqlite3_bind_null(statement_, index + 1); }

void Statement::bindInteger(int index, std::int64_t number) { sqlite3_bind_int64(statement_, index + 1, number); }

void Statement::bindReal(int index, double number) { sqlite3_bind_double(statement_, index + 1, number); }

void Statement::bindText(int index, std::string_view text) {
  // SQLITE_STATIC means SQLite keeps the pointer without copying; bindTextCopy passes
  // SQLITE_TRANSIENT so SQLite copies first.
  sqlite3_bind_text64(statement_, index + 1, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void Statement::bindTextCopy(int index, std::string_view text) {
  sqlite3_bind_text64(statement_, index + 1, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Statement::Step Statement::step() {
  switch (sqlite3_step(statement_)) {
    case SQLITE_ROW: return Step::row;
    case SQLITE_DONE: return Step::done;
    // Every other code, busy or constraint errors included, becomes failed; errorMessage() gives
    // the reason.
    default: return Step::failed;
  }
}

void Statement::reset() { sqlite3_reset(statement_); }

int Statement::columnCount() const { return sqlite3_column_count(statement_); }

Statement::ColumnType Statement::columnType(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return ColumnType::integer;
    case SQLITE_FLOAT: return ColumnType::real;
    case SQLITE_TEXT: return ColumnType::text;
    case SQLITE_BLOB: return ColumnType::blob;
    default: return ColumnType::null;
  }
}

std::int64_t Statement::columnInteger(int column) const { return sqlite3_column_int64(statement_, column); }

double Statement::columnReal(int column) const { return sqlite3_column_double(statement_, column); }

std::string_view Statement::columnText(int column) const {
  // A NULL column reads as an empty view, the same as empty text.
  return columnTextUnlessNull(column).value_or(std::string_view());
}

std::optional<std::string_view> Statement::columnTextUnlessNull(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return std::nullopt;
  // The length is read after the text so it counts that UTF-8 form; the view lasts only until the
  // next step or reset.
  return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::string Statement::errorMessage() const { return sqlite3_errmsg(sqlite3_db_handle(statement_)); }

}  // namespace kit
