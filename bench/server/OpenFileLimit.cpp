/*
 * Raises RLIMIT_NOFILE toward a wanted count through getrlimit and setrlimit.
 */
#include "bench/server/OpenFileLimit.h"

#include <sys/resource.h>

namespace bench {

std::size_t raiseOpenFileLimit(std::size_t wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  if (limit.rlim_cur >= wanted) return static_cast<std::size_t>(limit.rlim_cur);
  // Past the hard limit both limits are set to wanted, which needs privilege; failing that, or
  // when the hard limit suffices, the soft limit goes to the hard limit, which may exceed wanted.
  if (limit.rlim_max < wanted) {
    const rlimit raised{wanted, wanted};
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) return wanted;
  }
  limit.rlim_cur = limit.rlim_max;
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::getrlimit(RLIMIT_NOFILE, &limit);
  return static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace bench
