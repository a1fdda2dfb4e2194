#include "kit/foundation/MainThread.h"

#include <cstdio>
#include <cstdlib>

#include "kit/foundation/RunLoop.h"

namespace kit {

void assertMainThread(const char* operation) {
  if (!checksMainThread || RunLoop::isMainThread()) return;
  std::fprintf(stderr, "%s called off the main thread\n", operation);
  std::abort();
}

}  // namespace kit
