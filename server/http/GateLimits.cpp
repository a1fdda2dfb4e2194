/*
 * Copies a gate's client limits into an HTTP server's limits, adding its thread count and body
 * cap.
 */
#include "server/http/GateLimits.h"

#include <cmath>

#include "server/http/HttpServer.h"

namespace school {

HttpServerLimits httpServerLimits(const GateLimits& limits, std::size_t threads, std::uint64_t bodyLimitBytes) {
  HttpServerLimits server;
  server.threads = threads;
  server.clients = {.connectionsPerClient = limits.connectionsPerClient,
                    .headerSeconds = limits.headerSeconds,
                    .requestSeconds = limits.requestSeconds,
                    .idleSeconds = limits.idleSeconds,
                    .bodyBytesPerClient = limits.bodyBytesPerClient};
  // Whole seconds only, rounded up so that a limit never shrinks: 0.5 becomes 1 and 60 stays 60.
  server.answerSeconds = static_cast<unsigned>(std::ceil(limits.answerSeconds));
  server.headerLimitBytes = limits.headerLimitBytes;
  server.targetLimitBytes = limits.targetLimitBytes;
  server.bodyLimitBytes = bodyLimitBytes;
  return server;
}

}  // namespace school
