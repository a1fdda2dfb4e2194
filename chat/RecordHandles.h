#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kit {
class Row;
}

// The chat records are handles on live store rows; these wrap what the store answers.
template <class Record>
std::optional<Record> recordOf(std::shared_ptr<kit::Row> row) {
  if (!row) return std::nullopt;
  return Record(std::move(row));
}

template <class Record>
std::vector<Record> recordsOf(std::vector<std::shared_ptr<kit::Row>> rows) {
  std::vector<Record> records;
  records.reserve(rows.size());
  for (auto& row : rows) records.emplace_back(std::move(row));
  return records;
}
