#pragma once

#include <atomic>
#include <filesystem>
#include <thread>

#include <httplib.h>

namespace school {

// An HTTP server whose workers only the gate reaches: it listens on a Unix socket in a private
// folder instead of a TCP port, so no other process can connect around the gate's limits.
class WorkerServer : public httplib::Server {
 public:
  ~WorkerServer() override;

  // Makes the socket at `path` (replacing a stale one) and serves it on a thread of its own;
  // answers once requests are taken.
  bool serve(const std::filesystem::path& path);
  // Stops taking requests and waits for the workers.
  void shutDown();

 private:
  bool bindToSocket(const std::filesystem::path& path);

  std::atomic<bool> listenerDone_{false};
  std::thread listener_;
};

}  // namespace school
