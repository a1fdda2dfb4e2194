#pragma once

#include "core/context/HookSlot.h"
#include "services/Messaging.h"

// The messaging client whose conversations hold the stored system messages, so that clearing
// them also marks them read: main installs the one of its services at start-up
// (PushModelMessaging::install(services.messaging)).
using PushModelMessaging = HookSlot<services::Messaging>;
