#pragma once

#include <cstdint>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "services/messaging/Message.h"

namespace services {

// How a message is kept in the client's store. Messages that share a time stamp order by the
// service's sequence, and those that share that too (sent here, not yet handed back) by
// `sequence`, their arrival on this device.
const kit::EntityDescription& messageEntity();
void writeMessage(kit::Row& row, const Message& message, std::int64_t sequence);
Message readMessage(const kit::Row& row);

}  // namespace services
