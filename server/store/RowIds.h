#pragma once

#include <cmath>
#include <cstdint>

#include "kit/data/EntityDescription.h"
#include "kit/data/Store.h"
#include "server/store/SchoolRecords.h"

// What the books' rows share: ids counted up per table and times kept to the second.
namespace school {

// The id after the table's highest "id", or 1 for an empty table.
RecordId nextId(kit::Store& store, const kit::EntityDescription& entity);

// Times are stored to the second.
inline std::int64_t wholeSeconds(double time) { return static_cast<std::int64_t>(std::llround(time)); }

}  // namespace school
