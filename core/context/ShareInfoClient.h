#pragma once

#include "core/context/HookSlot.h"
#include "services/Sharing.h"

// The sharing client the share sheet and editors go through: main installs the one of its
// services at start-up, registered (ShareInfoClient::install(services.sharing)).
using ShareInfoClient = HookSlot<services::Sharing>;
