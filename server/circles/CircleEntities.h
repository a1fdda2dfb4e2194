#pragma once

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "server/circles/Circle.h"
#include "server/circles/FeedReactionTables.h"

// The tables of the circles' data file, and the records they hold.
namespace school::circle_entities {

const kit::EntityDescription& post();
// The comments and praises under the items.
const FeedReactionTables& reactions();

CirclePost postFrom(const kit::Row& row);

void fill(kit::Row& row, const CirclePost& post);

}  // namespace school::circle_entities
