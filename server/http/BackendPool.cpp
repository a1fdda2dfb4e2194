/*
 * Keeps a bounded pool of Unix-socket connections to one worker server. take reuses the most
 * recently returned idle connection that still looks open; otherwise it connects while open_ is
 * below capacity. giveBack appends a finished connection with its time, and forget drops one from
 * the count. closeExpired closes the oldest idle connections first. open_ counts idle and lent
 * connections alike, so every path that closes one must lower it.
 */
#include "server/http/BackendPool.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace school {
namespace {

Descriptor connectToWorkerSocket(const std::filesystem::path& path) {
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // A path with no room for the terminating zero in sun_path cannot be used, so it gives an empty
  // descriptor, like a failed socket.
  if (!socket || text.size() >= sizeof(address.sun_path)) return {};
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return {};
  return socket;
}

// An idle connection has nothing to read: end of stream means the worker closed it.
bool idleConnectionStillOpen(const Descriptor& connection) {
  char byte = 0;
  const ssize_t count = ::recv(connection.get(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  // Only "nothing to read yet" counts as open. End of stream (0), unexpected data or any other
  // error drops the connection.
  return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

}  // namespace

// A capacity of 0 becomes 1, so take can always open at least one connection.
BackendPool::BackendPool(std::filesystem::path socket, std::size_t capacity, Clock::duration idleLimit)
    : socket_(std::move(socket)), capacity_(std::max<std::size_t>(capacity, 1)), idleLimit_(idleLimit) {}

std::optional<Descriptor> BackendPool::take(bool& connectFailed) {
  connectFailed = false;
  closeExpired(Clock::now());
  while (!idle_.empty()) {
    Descriptor connection = std::move(idle_.back().connection);
    idle_.pop_back();
    if (idleConnectionStillOpen(connection)) return connection;
    --open_;
  }
  if (open_ >= capacity_) return std::nullopt;
  Descriptor connection = connectToWorkerSocket(socket_);
  if (!connection) {
    connectFailed = true;
    return std::nullopt;
  }
  ++open_;
  return connection;
}

void BackendPool::giveBack(Descriptor connection) { idle_.push_back({std::move(connection), Clock::now()}); }

void BackendPool::forget() { --open_; }

std::optional<BackendPool::Clock::time_point> BackendPool::closeExpired(Clock::time_point now) {
  while (!idle_.empty() && now - idle_.front().since >= idleLimit_) {
    idle_.pop_front();
    --open_;
  }
  if (idle_.empty()) return std::nullopt;
  return idle_.front().since + idleLimit_;
}

void BackendPool::closeIdle() {
  open_ -= idle_.size();
  idle_.clear();
}

}  // namespace school
