#pragma once

#include <cstddef>
#include <cstdint>

namespace school {

struct HttpServerLimits;

// What one client may hold of the service's connections, how long a request may take to arrive
// and how long a connection may wait for the next. Tests shrink them; the defaults are the production ones.
struct GateLimits {
  std::size_t connectionsPerClient = 1024;   // open connections from one address, shared by a school's parents
  double headerSeconds = 10;                 // from its first byte (or connecting) to the end of its headers
  double requestSeconds = 60;                // from its first byte (or connecting) to the end of its body
  double answerSeconds = 60;                 // to take the answer, once it is ready
  double idleSeconds = 5;                    // a kept-alive connection waiting for its next request
  std::size_t headerLimitBytes = 16 * 1024;  // a request's line and headers (HttpServerLimits)
  std::size_t targetLimitBytes = 8 * 1024;   // its target, the path and the query
  std::uint64_t bodyBytesPerClient = 64ull * 1024 * 1024;  // request bodies held at once for one address
};

// An HTTP server's limits for these clients' limits, on `threads` threads, its bodies within `bodyLimitBytes`.
HttpServerLimits httpServerLimits(const GateLimits& limits, std::size_t threads, std::uint64_t bodyLimitBytes);

}  // namespace school
