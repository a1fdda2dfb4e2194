/*
 * Listens on loopback with a blocking socket, and a thread of its own accepts in a loop, handing
 * each connection and its address text to a callback. listen must succeed before start. stop shuts
 * the socket down to wake a blocked accept, joins the thread and only then closes the descriptor.
 */
#include "server/http/HttpAcceptor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace school {

HttpAcceptor::~HttpAcceptor() { stop(); }

std::optional<int> HttpAcceptor::listen(int port) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return std::nullopt;
  const int reuse = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // getsockname reads back the port the kernel chose when port is 0.
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, SOMAXCONN) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    stop();
    return std::nullopt;
  }
  return ntohs(address.sin_port);
}

void HttpAcceptor::start(Accepted accepted) {
  thread_ = std::jthread([this, accepted = std::move(accepted)] { acceptAll(accepted); });
}

void HttpAcceptor::stop() {
  // Never listened or already stopped: nothing to do, so the destructor after stop is harmless.
  if (listener_ < 0) return;
  ::shutdown(listener_, SHUT_RDWR);  // ends a waiting accept
  if (thread_.joinable()) thread_.join();
  ::close(listener_);
  listener_ = -1;
}

void HttpAcceptor::acceptAll(const Accepted& accepted) {
  for (;;) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // Only the accepted socket is non-blocking; the listener stays blocking so the loop sleeps in
    // accept4.
    const int fd = ::accept4(listener_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;  // gone before it was taken: the next may do
      if (errno == EMFILE || errno == ENFILE) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // until a connection ends
        continue;
      }
      return;  // shut down
    }
    // INET_ADDRSTRLEN fits the longest dotted IPv4 text.
    char client[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, client, sizeof client);
    accepted(fd, address, client);
  }
}

}  // namespace school
