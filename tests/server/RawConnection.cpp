#include "tests/server/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <utility>

int connectFromLoopback(const std::string& sourceAddress, int port, int receiveBufferBytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // Set before connecting, so that the window offered from the start is this small.
  if (receiveBufferBytes > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  ::inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<std::uint16_t>(port));
  target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binding first fixes the source address the service sees; if either bind or connect fails, the
  // socket is closed and -1 is returned.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&source), sizeof(source)) != 0 ||
      ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

RawConnection::RawConnection(const std::string& sourceAddress, int port)
    : fd_(connectFromLoopback(sourceAddress, port)) {}

RawConnection::~RawConnection() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(std::string_view bytes) {
  // MSG_NOSIGNAL makes a send to a connection the service has closed fail instead of raising
  // SIGPIPE in the test process. A partial send also counts as failure.
  return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::readUntilClosed(std::chrono::milliseconds limit) {
  closedWithin(limit);
  return received_;
}

std::string RawConnection::readUntilSeen(std::string_view text, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (received_.find(text) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The remaining time is worked out again on each pass, so all the waits together stay within
    // limit.
    if (left.count() <= 0 || !receiveSome(left)) break;
  }
  return received_;
}

std::string RawConnection::readAnswer(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    const auto headEnd = received_.find("\r\n\r\n");
    const auto lengthAt = received_.find("Content-Length: ");
    // lengthAt < headEnd keeps a match found in the body from counting; when no header is found,
    // npos is larger than any position, so the check fails.
    if (headEnd != std::string::npos && lengthAt < headEnd) {
      // stoul stops at the "\r" after the digits. A head ending at index 38 with length 5 gives 38
      // + 4 + 5 = 47 bytes.
      const auto whole = headEnd + 4 + std::stoul(received_.substr(lengthAt + 16));
      if (received_.size() >= whole) {
        std::string answer = received_.substr(0, whole);
        received_.erase(0, whole);
        return answer;
      }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // On timeout or close, it hands back everything received so far and leaves the buffer empty.
    if (left.count() <= 0 || !receiveSome(left)) return std::exchange(received_, {});
  }
}

bool RawConnection::receiveSome(std::chrono::milliseconds limit) {
  if (fd_ < 0 || closed_) return false;
  pollfd watched{fd_, POLLIN, 0};
  // A timeout or poll error returns false without setting closed_, so a later call can still read.
  if (::poll(&watched, 1, static_cast<int>(limit.count())) <= 0) return false;
  char buffer[4096];
  const ssize_t count = ::recv(fd_, buffer, sizeof(buffer), 0);
  // Zero means the service closed the connection; an error is treated the same way, and both end
  // all later reads.
  if (count <= 0) {
    closed_ = true;
    return false;
  }
  received_.append(buffer, static_cast<std::size_t>(count));
  return true;
}

bool RawConnection::closedWithin(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!closed_) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !receiveSome(left)) break;
  }
  return closed_;
}
