#pragma once

#include <cstddef>

struct MHD_Daemon;
struct MHD_Response;

namespace bench {

// libmicrohttpd on 127.0.0.1 with nothing of the service's over it: its own listening socket and
// threads, one fixed envelope made once and queued for every request. The ceiling of the library
// the service's HTTP layer is built on, measured beside that layer (LayerServer).
class BareLibraryServer {
 public:
  explicit BareLibraryServer(std::size_t threads);
  ~BareLibraryServer();
  BareLibraryServer(const BareLibraryServer&) = delete;
  BareLibraryServer& operator=(const BareLibraryServer&) = delete;

  int port() const { return port_; }

 private:
  MHD_Response* envelope_ = nullptr;
  MHD_Daemon* daemon_ = nullptr;
  int port_ = 0;
};

}  // namespace bench
