#pragma once

#include <thread>

#include <httplib.h>

namespace bench {

// A cpp-httplib server on 127.0.0.1 that answers every POST with a fixed envelope and does nothing
// else: the ceiling the school service is measured against.
class BareServer {
 public:
  BareServer();
  ~BareServer();
  BareServer(const BareServer&) = delete;
  BareServer& operator=(const BareServer&) = delete;

  int port() const { return port_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace bench
