#include "server/http/ConnectionWatch.h"

#include <sys/socket.h>

#include <vector>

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
  std::string client;
  Stage stage = Stage::idle;
  Clock::time_point since = Clock::now();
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

ConnectionWatch::Connection* ConnectionWatch::opened(int fd, std::string client) {
  auto owned = std::make_unique<Connection>();
  Connection* connection = owned.get();
  connection->fd = fd;
  connection->client = std::move(client);
  std::lock_guard lock(mutex_);
  connections_.emplace(connection, std::move(owned));
  if (++perClient_[connection->client] > limits_.connectionsPerClient) {
    shut(*connection, answer_(HttpRefusal::tooManyConnections));
  } else {
    timed_.insert(connection);
  }
  return connection;
}

void ConnectionWatch::closed(Connection* connection) {
  std::unique_ptr<Connection> owned;
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  owned = std::move(found->second);
  connections_.erase(found);
  timed_.erase(connection);
  const auto client = perClient_.find(connection->client);
  if (client != perClient_.end() && --client->second == 0) perClient_.erase(client);
}

void ConnectionWatch::requestBegan(Connection& connection) {
  std::lock_guard lock(mutex_);
  if (connection.stage != Stage::shut) moveTo(connection, Stage::head);
}

bool ConnectionWatch::headRead(Connection& connection) {
  std::lock_guard lock(mutex_);
  if (connection.stage == Stage::shut) return false;
  // The deadline still counts from the request line.
  connection.stage = Stage::body;
  return true;
}

bool ConnectionWatch::requestRead(Connection& connection) {
  std::lock_guard lock(mutex_);
  if (connection.stage == Stage::shut) return false;
  connection.stage = Stage::handled;
  timed_.erase(&connection);
  return true;
}

void ConnectionWatch::requestEnded(Connection& connection) {
  std::lock_guard lock(mutex_);
  if (connection.stage != Stage::shut) moveTo(connection, Stage::idle);
}

void ConnectionWatch::moveTo(Connection& connection, Stage stage) {
  connection.stage = stage;
  connection.since = Clock::now();
  timed_.insert(&connection);
}

void ConnectionWatch::watch(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // A deadline is kept to the interval: a slow client is late by a tenth of a second at most.
  while (!pause_.wait_for(lock, stop, watchInterval, [] { return false; }) && !stop.stop_requested()) {
    shutOverdue(Clock::now());
  }
}

void ConnectionWatch::shutOverdue(Clock::time_point now) {
  std::vector<Connection*> overdue;
  for (Connection* connection : timed_) {
    if (deadlineOf(*connection) <= now) overdue.push_back(connection);
  }
  for (Connection* connection : overdue) {
    // An idle connection just ends; a request on its way is told why.
    shut(*connection, connection->stage == Stage::idle ? std::string() : answer_(HttpRefusal::tooSlow));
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
  timed_.erase(&connection);
  // Small enough for the socket's buffer; a client that does not read it loses it.
  if (!answer.empty()) (void)::send(connection.fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  // The library sees the end of the connection and closes it.
  ::shutdown(connection.fd, SHUT_RDWR);
}

}  // namespace school
