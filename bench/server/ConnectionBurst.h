#pragma once

#include <chrono>

#include "bench/server/LoadClients.h"

namespace bench {

// Opens `clients` connections at once from one thread (non-blocking connects, one after another
// within a few milliseconds) and sends one request on each as soon as it is connected. Each
// latency runs from that connection's connect call to the last byte of its answer, so it holds
// the wait to be accepted and answered, and none of a client thread's wait to be scheduled.
LoadFigures burstOfConnections(const LoadRequest& request, int clients, std::chrono::milliseconds deadline);

}  // namespace bench
