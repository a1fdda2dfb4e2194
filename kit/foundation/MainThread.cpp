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

void assertOffMainThread(const char* operation) {
  if (!RunLoop::isMainThread()) return;
  std::fprintf(stderr, "%s called on the main thread\n", operation);
  std::abort();
}

}  // namespace kit
