#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kit/data/EntityDescription.h"
#include "kit/data/Store.h"
#include "kit/foundation/Result.h"
#include "server/store/SchoolRecords.h"

// What the books' rows share: ids counted up per table, times kept to the second and changes taken
// back when their save fails.
namespace school {

// The id after the table's highest "id", or 1 for an empty table.
RecordId nextId(kit::Store& store, const kit::EntityDescription& entity);

// Times are stored to the second.
inline std::int64_t wholeSeconds(double time) { return static_cast<std::int64_t>(std::llround(time)); }

// What a book's write answers when the data file did not take it (the store logs SQLite's reason).
kit::Error unsavedError();

// What a write answers when the row it changes is gone (removed since the caller looked it up).
kit::Error missingRowError(const kit::EntityDescription& entity);

// Saves, or takes the changes back: unsaved changes would otherwise ride on the next save.
kit::Result<void> saveOrUndo(kit::Store& store, const std::function<void()>& undo);

// Saves, or takes back the rows inserted: unsaved rows would otherwise ride on a later save.
kit::Result<void> saveOrDrop(kit::Store& store, const std::vector<std::shared_ptr<kit::Row>>& inserted);

}  // namespace school
