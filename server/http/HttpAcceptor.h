#pragma once

#include <netinet/in.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace school {

// Takes a listening socket's connections one by one on a thread of its own, so that they reach
// the server, and count against their client, in the order they came.
class HttpAcceptor {
 public:
  // A new connection's socket (non-blocking, the receiver's to close) and its client's address, also as text.
  using Accepted = std::function<void(int fd, const sockaddr_in& address, const std::string& client)>;

  HttpAcceptor() = default;
  ~HttpAcceptor();
  HttpAcceptor(const HttpAcceptor&) = delete;
  HttpAcceptor& operator=(const HttpAcceptor&) = delete;

  // Listens on 127.0.0.1 (port 0 picks a free one): the port, or nothing when it cannot.
  std::optional<int> listen(int port);
  // Hands each connection to `accepted` until stopped.
  void start(Accepted accepted);
  void stop();

 private:
  void acceptAll(const Accepted& accepted);

  int listener_ = -1;
  std::jthread thread_;
};

}  // namespace school
