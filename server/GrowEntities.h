#pragma once

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "server/Grow.h"

// The tables of the growth records' data file, and the records they hold.
namespace school::grow_entities {

const kit::EntityDescription& record();
const kit::EntityDescription& comment();
const kit::EntityDescription& praise();

GrowRecord recordFrom(const kit::Row& row);
GrowComment commentFrom(const kit::Row& row);
GrowPraise praiseFrom(const kit::Row& row);

void fill(kit::Row& row, const GrowRecord& record);
void fill(kit::Row& row, const GrowComment& comment);
void fill(kit::Row& row, const GrowPraise& praise);

}  // namespace school::grow_entities
