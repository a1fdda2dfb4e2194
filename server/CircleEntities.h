#pragma once

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "server/Circle.h"

// The tables of the circles' data file, and the records they hold.
namespace school::circle_entities {

const kit::EntityDescription& post();
const kit::EntityDescription& comment();
const kit::EntityDescription& praise();

CirclePost postFrom(const kit::Row& row);
CircleComment commentFrom(const kit::Row& row);
CirclePraise praiseFrom(const kit::Row& row);

void fill(kit::Row& row, const CirclePost& post);
void fill(kit::Row& row, const CircleComment& comment);
void fill(kit::Row& row, const CirclePraise& praise);

}  // namespace school::circle_entities
