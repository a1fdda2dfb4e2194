#pragma once

#include <optional>

#include "kit/foundation/Value.h"
#include "server/store/SchoolRecords.h"

namespace school {

// A friend as the address book caches it: "label_id" is the owner's label for that friend, or empty.
kit::Value friendJson(const Account& account, std::optional<RecordId> labelId);

}  // namespace school
