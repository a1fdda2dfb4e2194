#include "server/http/ConnectionWatch.h"

#include <sys/socket.h>

namespace school {

enum class ConnectionWatch::Stage {
  idle,     // waiting for the next request
  head,     // its request line has come, not yet its headers
  body,     // its headers have come, not yet its whole body
  handled,  // read whole: its handler and the library's own time-out have it
  shut,     // answered and shut by the watch: the library is closing it
};

struct ConnectionWatch::Connection {
  int fd;
  Clients::value_type* client;  // its address and its counts
  std::mutex mutex;             // over what follows: the library's thread moves it, the watch reads it
  Stage stage = Stage::idle;
  Clock::time_point since = Clock::now();
  std::uint64_t heldBodyBytes = 0;
};

namespace {

constexpr auto watchInterval = std::chrono::milliseconds(100);

std::chrono::steady_clock::duration seconds(double count) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(count));
}

}  // namespace

ConnectionWatch::ConnectionWatch(ConnectionWatchLimits limits, Answer answer)
    : limits_(limits), answer_(std::move(answer)), thread_([this](std::stop_token stop) { watch(stop); }) {}

ConnectionWatch::~ConnectionWatch() = default;

ConnectionWatch::Connection* ConnectionWatch::admit(int fd, std::string client) {
  std::unique_lock lock(mutex_);
  auto& counts = *clients_.try_emplace(std::move(client)).first;
  if (counts.second.connections >= limits_.connectionsPerClient) {
    lock.unlock();
    const std::string answer = answer_(HttpRefusal::Reason::tooManyConnections);
    (void)::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // Whatever it sent is read first: closing on unread bytes resets the connection, answer and all.
    ::shutdown(fd, SHUT_WR);
    char ignored[4096];
    while (::recv(fd, ignored, sizeof ignored, MSG_DONTWAIT) > 0) {
    }
    return nullptr;
  }
  ++counts.second.connections;
  auto owned = std::make_unique<Connection>();
  Connection* connection = owned.get();
  connection->fd = fd;
  connection->client = &counts;
  connections_.emplace(connection, std::move(owned));
  admitted_[fd] = connection;
  return connection;
}

ConnectionWatch::Connection* ConnectionWatch::adopt(int fd) {
  std::lock_guard lock(mutex_);
  const auto found = admitted_.find(fd);
  if (found == admitted_.end()) return nullptr;
  Connection* connection = found->second;
  admitted_.erase(found);
  return connection;
}

void ConnectionWatch::closed(Connection* connection) {
  std::unique_ptr<Connection> owned;
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  owned = std::move(found->second);
  connections_.erase(found);
  if (const auto admitted = admitted_.find(connection->fd);
      admitted != admitted_.end() && admitted->second == connection)
    admitted_.erase(admitted);
  releaseBody(*connection);
  if (--connection->client->second.connections == 0) clients_.erase(clients_.find(connection->client->first));
}

const std::string& ConnectionWatch::clientOf(const Connection& connection) const { return connection.client->first; }

void ConnectionWatch::requestBegan(Connection& connection) {
  std::lock_guard lock(connection.mutex);
  if (connection.stage != Stage::shut) moveTo(connection, Stage::head);
}

bool ConnectionWatch::headRead(Connection& connection) {
  std::lock_guard lock(connection.mutex);
  if (connection.stage == Stage::shut) return false;
  // The deadline still counts from the request line.
  connection.stage = Stage::body;
  return true;
}

bool ConnectionWatch::holdBody(Connection& connection, std::uint64_t bytes) {
  std::lock_guard lock(connection.mutex);
  auto& held = connection.client->second.heldBodyBytes;
  std::uint64_t before = held.load();
  do {
    if (before + bytes > limits_.bodyBytesPerClient) return false;
  } while (!held.compare_exchange_weak(before, before + bytes));
  connection.heldBodyBytes += bytes;
  return true;
}

void ConnectionWatch::releaseBody(Connection& connection) {
  if (connection.heldBodyBytes == 0) return;
  connection.client->second.heldBodyBytes -= connection.heldBodyBytes;
  connection.heldBodyBytes = 0;
}

bool ConnectionWatch::requestRead(Connection& connection) {
  std::lock_guard lock(connection.mutex);
  if (connection.stage == Stage::shut) return false;
  connection.stage = Stage::handled;
  return true;
}

void ConnectionWatch::bodyDropped(Connection& connection) {
  std::lock_guard lock(connection.mutex);
  releaseBody(connection);
}

void ConnectionWatch::requestEnded(Connection& connection) {
  std::lock_guard lock(connection.mutex);
  releaseBody(connection);
  if (connection.stage != Stage::shut) moveTo(connection, Stage::idle);
}

void ConnectionWatch::moveTo(Connection& connection, Stage stage) {
  connection.stage = stage;
  connection.since = Clock::now();
}

void ConnectionWatch::watch(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // A deadline is kept to the interval: a slow client is late by a tenth of a second at most.
  while (!pause_.wait_for(lock, stop, watchInterval, [] { return false; }) && !stop.stop_requested()) {
    shutOverdue(Clock::now());
  }
}

void ConnectionWatch::shutOverdue(Clock::time_point now) {
  for (const auto& [address, connection] : connections_) {
    const std::lock_guard lock(connection->mutex);
    if (deadlineOf(*connection) > now) continue;
    // An idle connection just ends; a request on its way is told why.
    shut(*connection, connection->stage == Stage::idle ? std::string() : answer_(HttpRefusal::Reason::tooSlow));
  }
}

ConnectionWatch::Clock::time_point ConnectionWatch::deadlineOf(const Connection& connection) const {
  switch (connection.stage) {
    case Stage::idle: return connection.since + seconds(limits_.idleSeconds);
    case Stage::head: return connection.since + seconds(limits_.headerSeconds);
    case Stage::body: return connection.since + seconds(limits_.requestSeconds);
    case Stage::handled:
    case Stage::shut: break;
  }
  return Clock::time_point::max();
}

void ConnectionWatch::shut(Connection& connection, const std::string& answer) {
  connection.stage = Stage::shut;
  // Small enough for the socket's buffer; a client that does not read it loses it.
  if (!answer.empty()) (void)::send(connection.fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  // The library sees the end of the connection and closes it.
  ::shutdown(connection.fd, SHUT_RDWR);
}

}  // namespace school
