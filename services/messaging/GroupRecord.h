#pragma once

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "services/messaging/Group.h"

namespace services {

// How a group is kept in the client's store.
const kit::EntityDescription& groupEntity();
void writeGroup(kit::Row& row, const Group& group);
Group readGroup(const kit::Row& row);

}  // namespace services
