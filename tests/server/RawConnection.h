#pragma once

#include <chrono>
#include <string>
#include <string_view>

// A TCP socket connected from `sourceAddress` (a loopback address) to 127.0.0.1:`port`, receiving
// through a window of `receiveBufferBytes` when given; -1 when it cannot connect.
int connectFromLoopback(const std::string& sourceAddress, int port, int receiveBufferBytes = 0);

// A TCP connection to 127.0.0.1 from a chosen loopback source address (127.0.0.2 is a client
// other than 127.0.0.1), for sending what a well-behaved HTTP client never would: a request a
// byte at a time, or half of one.
class RawConnection {
 public:
  RawConnection(const std::string& sourceAddress, int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  bool send(std::string_view bytes);
  // The next answer whose length its head gives, once whole; what has come when the service
  // closes the connection or `limit` passes first.
  std::string readAnswer(std::chrono::milliseconds limit);
  // What arrives until the service closes the connection or `limit` passes.
  std::string readUntilClosed(std::chrono::milliseconds limit);
  // What has arrived once `text` is among it, the service closes the connection or `limit` passes.
  std::string readUntilSeen(std::string_view text, std::chrono::milliseconds limit);
  // Whether the service has closed the connection within `limit`.
  bool closedWithin(std::chrono::milliseconds limit);

 private:
  // Reads what comes within `limit`; answers false when nothing came or the service closed.
  bool receiveSome(std::chrono::milliseconds limit);

  int fd_ = -1;
  bool closed_ = false;
  std::string received_;
};
