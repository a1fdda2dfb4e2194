#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kit/data/EntityDescription.h"
#include "kit/data/Store.h"
#include "server/store/SchoolRecords.h"

// What the books' rows share: ids counted up per table, times kept to the second and changes taken
// back when their save fails.
namespace school {

// The id after the table's highest "id", or 1 for an empty table.
RecordId nextId(kit::Store& store, const kit::EntityDescription& entity);

// Times are stored to the second.
inline std::int64_t wholeSeconds(double time) { return static_cast<std::int64_t>(std::llround(time)); }

// Saves, or takes the changes back: unsaved changes would otherwise ride on the next save.
bool saveOrUndo(kit::Store& store, const std::function<void()>& undo);

// Saves, or takes back the rows inserted: unsaved rows would otherwise ride on a later save.
bool saveOrDrop(kit::Store& store, const std::vector<std::shared_ptr<kit::Row>>& inserted);

}  // namespace school
