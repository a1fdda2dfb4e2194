#pragma once

#include "kit/foundation/Value.h"
#include "server/store/SchoolRecords.h"

namespace school {

// Whether a seed file's value can be a record's id: a whole number above 0.
inline bool isSeedId(const kit::Value& value) { return value.is_number_integer() && value.get<RecordId>() > 0; }

}  // namespace school
