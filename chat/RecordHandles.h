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

// Saves each row of a reply with `save`; rows the store turns down (not dictionaries) are left out.
template <class Record, class Rows, class Save>
std::vector<Record> storeEach(const Rows& rows, Save save) {
  std::vector<Record> records;
  for (const auto& row : rows) {
    if (std::optional<Record> saved = save(row)) records.push_back(std::move(*saved));
  }
  return records;
}
