#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/http/GateLimits.h"
#include "server/http/GateRequestHead.h"

namespace school {

class GateClientShares;
class GateLoop;

// The service's front door on 127.0.0.1. Its threads each keep a share of the connections, hold
// no more than a few per client address, and read each request whole (headers and body) within
// its time limits. The API's requests are answered right there, on the thread that read them:
// the gate's threads are the API's workers. Every other request is passed on to a worker server
// over its private socket: the image host's and the object store's workers, or, for the relay's
// held polls, workers of their own. A slow or idle client costs a buffer, never a worker. A
// client's connection carries one request after another (HTTP/1.1 keep-alive) and is closed once
// idle for a while; the gate's connections to the workers are kept open between requests too, no
// more of them than the workers are, and a request that finds them all busy waits in the gate.
// The client's address goes along in "X-Pomaru-Client".
class ConnectionGate {
 public:
  // A request whose body has arrived whole, as the gate's threads answer it.
  struct Request {
    const GateRequestHead& head;
    std::string_view body;
    std::string_view client;  // the client's address
  };
  struct Answer {
    std::string contentType;
    std::string body;
  };
  // Answers a request with HTTP 200, or nothing when it is one for the workers. Called on any of
  // the gate's threads at once.
  using Handler = std::function<std::optional<Answer>(const Request&)>;

  struct Backends {
    std::filesystem::path api;    // Unix socket of the workers of what the handler leaves
    std::filesystem::path polls;  // Unix socket of the relay poll's workers
    std::string pollPath;         // "GET" of this path goes to the poll workers
    // A "PUT" under this path goes on to the workers as its body arrives, through a small buffer,
    // so that an upload is never held whole (the object store's).
    std::string streamedPrefix;
    std::size_t apiWorkers = 16;
    std::size_t pollWorkers = 64;
  };

  static constexpr const char* kClientHeader = "X-Pomaru-Client";

  // `threads`: how many requests the handler may be answering at once.
  ConnectionGate(GateLimits limits, std::uint64_t bodyLimitBytes, Backends backends, Handler handler,
                 std::size_t threads);
  ~ConnectionGate();
  ConnectionGate(const ConnectionGate&) = delete;
  ConnectionGate& operator=(const ConnectionGate&) = delete;

  // Listens on 127.0.0.1 (port 0 picks a free one) on threads of its own; answers the port.
  std::optional<int> start(int port);
  void stop();

 private:
  std::unique_ptr<GateClientShares> shares_;
  std::vector<std::unique_ptr<GateLoop>> loops_;  // the first accepts and keeps the workers' connections
  std::vector<std::thread> threads_;
};

}  // namespace school
