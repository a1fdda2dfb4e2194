#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace kit {

// One prepared SQLite statement, finalized on destruction. Parameters and columns count from 0.
class Statement {
 public:
  enum class Step { row, done, failed };
  enum class ColumnType { integer, real, text, blob, null };

  Statement() = default;
  explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
  Statement(Statement&& other) noexcept : statement_(other.statement_) { other.statement_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept;
  ~Statement();

  bool isValid() const { return statement_ != nullptr; }

  void bindNull(int index);
  void bindInteger(int index, std::int64_t number);
  void bindReal(int index, double number);
  // The text must stay alive until the statement is reset.
  void bindText(int index, std::string_view text);
  void bindTextCopy(int index, std::string_view text);

  Step step();
  // Ready to run again; parameters keep their values until bound anew.
  void reset();

  int columnCount() const;
  ColumnType columnType(int column) const;
  std::int64_t columnInteger(int column) const;
  double columnReal(int column) const;
  std::string_view columnText(int column) const;
  // The column as text, or nothing when it is NULL: one call where columnType() and columnText()
  // would take two.
  std::optional<std::string_view> columnTextUnlessNull(int column) const;

  // SQLite's message for the last failure on this statement's connection.
  std::string errorMessage() const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace kit
