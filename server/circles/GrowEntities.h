#pragma once

#include "kit/data/EntityDescription.h"
#include "server/circles/FeedReactionTables.h"
#include "server/circles/Grow.h"
#include "server/store/RecordTable.h"

// The tables of the growth records' data file, and the records they hold.
namespace school::grow_entities {

const RecordTable<GrowRecord>& records();
// The comments and praises under the items.
const FeedReactionTables& reactions();
// One row per parent and viewer the parent's child's records are kept from.
const kit::EntityDescription& hiding();

}  // namespace school::grow_entities
