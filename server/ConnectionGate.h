#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "server/GateLimits.h"

namespace school {

// The service's front door on 127.0.0.1. One thread takes every connection, holds no more than
// a few per client address, reads each request whole (headers and body) within its time limits,
// and only then hands it to a worker server over its private socket: the API's workers, or, for
// the relay's held polls, workers of their own. A slow or idle client costs a buffer, never a
// worker. A client's connection carries one request after another (HTTP/1.1 keep-alive) and is
// closed once idle for a while; the gate's connections to the workers are kept open between
// requests too, no more of them than the workers are, and a request that finds them all busy
// waits in the gate. The client's address goes along in "X-Pomaru-Client".
class ConnectionGate {
 public:
  struct Backends {
    std::filesystem::path api;    // Unix socket of the API's workers
    std::filesystem::path polls;  // Unix socket of the relay poll's workers
    std::string pollPath;         // "GET" of this path goes to the poll workers
    std::size_t apiWorkers = 16;
    std::size_t pollWorkers = 64;
  };

  static constexpr const char* kClientHeader = "X-Pomaru-Client";

  ConnectionGate(GateLimits limits, std::uint64_t bodyLimitBytes, Backends backends);
  ~ConnectionGate();
  ConnectionGate(const ConnectionGate&) = delete;
  ConnectionGate& operator=(const ConnectionGate&) = delete;

  // Listens on 127.0.0.1 (port 0 picks a free one) on a thread of its own; answers the port.
  std::optional<int> start(int port);
  void stop();

 private:
  class Loop;
  std::unique_ptr<Loop> loop_;
  std::thread thread_;
};

}  // namespace school
