#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "server/store/RecordTable.h"
#include "server/store/RowIds.h"
#include "server/store/SchoolRecords.h"

// Row work shared by the feeds' books (a feed's items, their comments and their praises), each
// change saved whole or taken back.
namespace school::feed_rows {

using Rows = std::vector<std::shared_ptr<kit::Row>>;

template <typename Record>
std::optional<Record> findById(kit::Store& store, const RecordTable<Record>& table, RecordId id) {
  const auto row = store.findFirst(table.description(), {"id == %@", id});
  if (!row) return std::nullopt;
  return table.from(*row);
}

// Inserts the records, adding their rows to `inserted` so a failed save can take them all back.
template <typename Record>
void insertAll(kit::Store& store, const RecordTable<Record>& table, const std::vector<Record>& records,
               Rows& inserted) {
  for (const auto& record : records) inserted.push_back(table.insert(store, record));
}

// Deletes rows and answers how to take the deletion back: a deleted row cannot be revived, but a
// copy inserted beside it nets the save out to no change.
template <typename Record>
std::function<void()> deleteRows(kit::Store& store, const RecordTable<Record>& table, const Rows& rows) {
  auto records = table.from(rows);
  for (const auto& row : rows) store.deleteRow(row);
  return [&store, &table, records = std::move(records)] {
    for (const auto& record : records) table.insert(store, record);
  };
}

}  // namespace school::feed_rows
