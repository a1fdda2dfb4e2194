#pragma once

#include "core/context/HookSlot.h"
#include "services/ObjectStore.h"

// The object-store client every upload goes through: main installs the one of its services at
// start-up (OSSFileClient::install(services.objectStore)).
using OSSFileClient = HookSlot<services::ObjectStore>;
