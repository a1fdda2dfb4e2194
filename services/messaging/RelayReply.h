#pragma once

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "services/messaging/MessagingError.h"

namespace services {

// The relay's answer to one request: its JSON object, or why there is none (the relay's refusal
// by its code, or serviceUnavailable when no usable answer came).
using RelayReply = kit::Result<kit::Value, MessagingError>;

}  // namespace services
