#pragma once

#include <cstddef>

#include "server/http/GateLimits.h"

namespace school {

// What the camera cloud's clients may hold of it. Tests shrink them; the defaults are the
// production ones.
struct CloudLimits {
  // The cloud's requests are GETs with a token: small heads, no bodies.
  GateLimits gate{.connectionsPerClient = 16, .requestSeconds = 10, .answerSeconds = 20, .headerLimitBytes = 16 * 1024};
  std::size_t requestWorkers = 4;  // answer the state queries, never a stream
  std::size_t streams = 32;        // running at once, over every viewer
  // A player ends its stream before it starts the next: the second place covers a stream whose
  // end the cloud has not yet seen, or a second phone.
  std::size_t streamsPerLogin = 2;
  std::size_t streamsPerClient = 8;  // several phones behind one address
};

}  // namespace school
