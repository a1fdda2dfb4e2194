#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "server/http/HttpRefusal.h"

namespace school {

// How long a request may take to arrive and a connection may wait for the next, and how many
// connections one client address may hold.
struct ConnectionWatchLimits {
  std::size_t connectionsPerClient = 1024;
  double headerSeconds = 10;                               // from the request line to the end of the headers
  double requestSeconds = 60;                              // from the request line to the end of the body
  double idleSeconds = 5;                                  // a kept-alive connection waiting for its next request
  std::uint64_t bodyBytesPerClient = 64ull * 1024 * 1024;  // request bodies held at once for one address
};

// Keeps the limits the HTTP library enforces only by closing without a word: a client over its
// share of connections, and a request too slow to arrive, are answered (503, 408) and their
// connection shut. The answer is written straight on the socket, which is safe because the library
// writes nothing on a connection until its request has been read whole. One thread watches the
// deadlines. Every call but the constructor's and destructor's comes from the library's threads.
// A request's steps take only their own connection's lock, so requests on other connections never
// wait for them; connections coming and going, and the watch's rounds, take the watch's lock.
class ConnectionWatch {
 public:
  // The whole closing answer, as bytes on the wire.
  using Answer = std::function<std::string(HttpRefusal::Reason)>;
  struct Connection;

  ConnectionWatch(ConnectionWatchLimits limits, Answer answer);
  ~ConnectionWatch();
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  // A new connection on socket `fd` from `client`, to be handed to the library: nothing when the
  // client is over its share, which has been told so (the caller closes the socket).
  Connection* admit(int fd, std::string client);
  // The library has taken the admitted connection on `fd`.
  Connection* adopt(int fd);
  // The connection has ended (or the library would not take it).
  void closed(Connection* connection);

  // The client's address, as admitted.
  const std::string& clientOf(const Connection& connection) const;

  // The request line has come: its deadlines run.
  void requestBegan(Connection& connection);
  // Its headers have come: false when the connection was answered already and takes nothing more.
  bool headRead(Connection& connection);
  // Its body of `bytes` will be held whole until its handler has run: false when that would pass the client's share.
  bool holdBody(Connection& connection, std::uint64_t bytes);
  // It has come whole and goes to its handler: false when the connection was answered already.
  bool requestRead(Connection& connection);
  // Its handler has run and its body is gone: the bytes are its client's again before the answer
  // leaves, so that a next request sent on the answer is not refused for them.
  void bodyDropped(Connection& connection);
  // Its answer has gone: the connection waits for the next request.
  void requestEnded(Connection& connection);

 private:
  using Clock = std::chrono::steady_clock;
  enum class Stage;

  void watch(std::stop_token stop);
  void shutOverdue(Clock::time_point now);
  Clock::time_point deadlineOf(const Connection& connection) const;
  void shut(Connection& connection, const std::string& answer);
  static void moveTo(Connection& connection, Stage stage);
  static void releaseBody(Connection& connection);
  struct Client {
    std::size_t connections = 0;                   // under the watch's lock
    std::atomic<std::uint64_t> heldBodyBytes = 0;  // taken and given back without it
  };
  using Clients = std::unordered_map<std::string, Client>;

  const ConnectionWatchLimits limits_;
  const Answer answer_;
  std::mutex mutex_;
  std::condition_variable_any pause_;  // waited on between rounds, so that a stop ends the wait
  std::unordered_map<Connection*, std::unique_ptr<Connection>> connections_;
  std::unordered_map<int, Connection*> admitted_;  // on their way to the library, by socket
  Clients clients_;                                // a client's entry stays while it has connections, which point to it
  std::jthread thread_;
};

}  // namespace school
