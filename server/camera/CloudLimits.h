#pragma once

#include <cstddef>

#include "server/http/HttpServer.h"

namespace school {

// What the camera cloud's clients may hold of it. Tests shrink them; the defaults are the
// production ones.
struct CloudLimits {
  // The cloud's requests are GETs with a token: small heads, no bodies. Its threads answer the
  // state queries and draw the streams' pictures; a stream holds none between pictures. A viewer
  // that takes nothing of its stream for `answerSeconds` is let go, and its stream's place with it.
  HttpServerLimits server{.threads = 4,
                          .clients = {.connectionsPerClient = 16, .headerSeconds = 10, .requestSeconds = 10},
                          .answerSeconds = 5,
                          .headerLimitBytes = 16 * 1024,
                          .bodyLimitBytes = 16 * 1024};
  std::size_t streams = 32;  // running at once, over every viewer
  // A player ends its stream before it starts the next: the second place covers a stream whose
  // end the cloud has not yet seen, or a second phone.
  std::size_t streamsPerLogin = 2;
  std::size_t streamsPerClient = 8;  // several phones behind one address
};

}  // namespace school
