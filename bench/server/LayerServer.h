#pragma once

#include <memory>

#include "server/http/HttpServer.h"

namespace bench {

// The service's HTTP layer on 127.0.0.1 answering every request with a fixed envelope and doing
// nothing else: what the layer costs before any of the service's work, measured beside BareServer.
class LayerServer {
 public:
  explicit LayerServer(std::size_t threads = 8);
  ~LayerServer();
  LayerServer(const LayerServer&) = delete;
  LayerServer& operator=(const LayerServer&) = delete;

  int port() const { return port_; }

 private:
  std::unique_ptr<school::HttpServer> server_;
  int port_ = 0;
};

}  // namespace bench
