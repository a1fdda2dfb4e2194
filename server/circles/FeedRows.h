#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "server/store/RowIds.h"
#include "server/store/SchoolRecords.h"

// Row work shared by the feeds' books (a feed's items, their comments and their praises), each
// change saved whole or taken back.
namespace school::feed_rows {

using Rows = std::vector<std::shared_ptr<kit::Row>>;

// `convert` makes a record of a row; `fill` writes a record into a row.
template <typename Convert>
using RecordOf = std::decay_t<std::invoke_result_t<Convert, const kit::Row&>>;

template <typename Convert>
std::vector<RecordOf<Convert>> recordsOf(const Rows& rows, Convert convert) {
  std::vector<RecordOf<Convert>> records;
  records.reserve(rows.size());
  for (const auto& row : rows) records.push_back(convert(*row));
  return records;
}

template <typename Convert>
std::optional<RecordOf<Convert>> findById(kit::Store& store, const kit::EntityDescription& entity, RecordId id,
                                          Convert convert) {
  const auto row = store.findFirst(entity, {"id == %@", id});
  if (!row) return std::nullopt;
  return convert(*row);
}

// Gives the record the next id and saves it; nothing when the save fails.
template <typename Record, typename Fill>
std::optional<Record> addWithNextId(kit::Store& store, const kit::EntityDescription& entity, Record record, Fill fill) {
  record.id = nextId(store, entity);
  const auto row = store.insert(entity);
  fill(*row, record);
  if (!saveOrUndo(store, [&] { store.deleteRow(row); })) return std::nullopt;
  return record;
}

// Inserts the records, adding their rows to `inserted` so a failed save can take them all back.
template <typename Record, typename Fill>
void insertAll(kit::Store& store, const kit::EntityDescription& entity, const std::vector<Record>& records, Fill fill,
               Rows& inserted) {
  for (const auto& record : records) {
    inserted.push_back(store.insert(entity));
    fill(*inserted.back(), record);
  }
}

// Deletes rows and answers how to take the deletion back: a deleted row cannot be revived, but a
// copy inserted beside it nets the save out to no change.
template <typename Convert, typename Fill>
std::function<void()> deleteRows(kit::Store& store, const kit::EntityDescription& entity, const Rows& rows,
                                 Convert convert, Fill fill) {
  auto records = recordsOf(rows, convert);
  for (const auto& row : rows) store.deleteRow(row);
  return [&store, &entity, fill, records = std::move(records)] {
    for (const auto& record : records) fill(*store.insert(entity), record);
  };
}

}  // namespace school::feed_rows
