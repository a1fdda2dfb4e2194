#pragma once

#include "server/circles/Circle.h"
#include "server/circles/FeedReactionTables.h"
#include "server/store/RecordTable.h"

// The tables of the circles' data file, and the records they hold.
namespace school::circle_entities {

const RecordTable<CirclePost>& posts();
// The comments and praises under the items.
const FeedReactionTables& reactions();

}  // namespace school::circle_entities
