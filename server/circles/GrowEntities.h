#pragma once

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "server/circles/FeedReactionTables.h"
#include "server/circles/Grow.h"

// The tables of the growth records' data file, and the records they hold.
namespace school::grow_entities {

const kit::EntityDescription& record();
// The comments and praises under the items.
const FeedReactionTables& reactions();
// One row per parent and viewer the parent's child's records are kept from.
const kit::EntityDescription& hiding();

GrowRecord recordFrom(const kit::Row& row);

void fill(kit::Row& row, const GrowRecord& record);

}  // namespace school::grow_entities
