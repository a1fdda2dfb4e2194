/*
 * Forwards the task to RunLoop::main().post, moving it there.
 */
#include "kit/foundation/Dispatch.h"

#include "kit/foundation/RunLoop.h"

namespace kit {

void dispatchMain(std::function<void()> task) { RunLoop::main().post(std::move(task)); }

}  // namespace kit
