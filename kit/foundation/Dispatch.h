#pragma once

#include <functional>

#include "kit/foundation/DispatchGroup.h"
#include "kit/foundation/DispatchQueue.h"

namespace kit {

// Runs `task` on the main run loop (posted from any thread).
void dispatchMain(std::function<void()> task);

}  // namespace kit
