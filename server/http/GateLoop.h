#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/http/BackendPool.h"
#include "server/http/ConnectionGate.h"
#include "server/http/Descriptor.h"
#include "server/http/GateLimits.h"
#include "server/http/GateRequestHead.h"
#include "server/http/WorkerAnswer.h"

namespace school {

class GateClientShares;

// One of the gate's threads: the connections it keeps, read, answered and written in one poll
// loop. The first loop accepts every connection and deals them out in turn to the others, and it
// alone talks to the workers: the others hand it each request for them, connection and all.
class GateLoop {
 public:
  struct Setup {
    GateLimits limits;
    std::uint64_t bodyLimitBytes = 0;
    ConnectionGate::Handler handler;
    GateClientShares* shares = nullptr;
    std::string streamedPrefix;  // as ConnectionGate::Backends says
  };

  // The first loop, which talks to the workers.
  GateLoop(const Setup& setup, const ConnectionGate::Backends& backends);
  // Another loop, which hands requests for the workers to `first`.
  GateLoop(const Setup& setup, GateLoop& first);
  ~GateLoop();
  GateLoop(const GateLoop&) = delete;
  GateLoop& operator=(const GateLoop&) = delete;

  // The first loop, before it runs: listens on 127.0.0.1 (port 0 picks a free one) and deals the
  // connections out among `loops` in turn. Answers the port.
  std::optional<int> listen(int port, std::vector<GateLoop*> loops);
  void run();
  // From any thread: run() returns soon.
  void stop();

 private:
  // idle: between requests; request: reading one; waiting: whole, for a free worker connection;
  // handingOver: whole, for the first loop's workers; forwarding: answered or at the worker,
  // the answer on its way; lingering: answered, closing.
  enum class Stage { idle, request, waiting, handingOver, forwarding, lingering };

  struct Backend;
  using TimePoint = std::chrono::steady_clock::time_point;

  struct Connection {
    Descriptor client;
    std::string address;
    Stage stage = Stage::request;
    TimePoint requestStartedAt;
    TimePoint idleSince;
    std::string received;
    std::optional<GateRequestHead> head;
    std::size_t bodyStart = 0;
    std::uint64_t countedBodyBytes = 0;  // in the client's share while the body is held
    bool streamed = false;               // the body goes on to the worker as it arrives
    std::uint64_t bodyToRelay = 0;       // of a streamed body, what has still to come from the client
    Backend* backend = nullptr;
    Descriptor worker;
    std::string toWorker;
    std::size_t toWorkerSent = 0;
    std::optional<WorkerAnswer> answer;
    bool answered = false;  // the whole answer is in toClient (or on its way)
    bool closeAfterAnswer = true;
    std::string toClient;
    std::size_t toClientSent = 0;
    TimePoint lastClientProgress;
    TimePoint lingerUntil;
    bool closed = false;
  };

  struct Backend {
    BackendPool pool;
    std::deque<Connection*> waiting;
  };

  struct Workers {
    std::string pollPath;
    Backend api;
    Backend polls;
  };

  explicit GateLoop(const Setup& setup);

  // From another loop: takes over connections, new or with a request for the workers.
  void adopt(std::list<Connection>& connections);
  void wake();
  void takeAdopted();
  void accept();
  void readClient(Connection& connection);
  bool isStreamed(const GateRequestHead& head) const;
  // Whether the client's socket is read for more of a streamed body now.
  bool takesMoreBody(const Connection& connection) const;
  void relayBody(Connection& connection, std::string_view bytes);
  void takeRequest(Connection& connection);
  void dispatch(Connection& connection);
  bool answerHere(Connection& connection);
  void sendToWorkers(Connection& connection);
  void forward(Connection& connection, Descriptor worker);
  void refuse(Connection& connection, int status, const char* reason, const std::string& msg);
  void writeToWorker(Connection& connection);
  void readFromWorker(Connection& connection);
  void endWorkerAnswer(Connection& connection);
  void releaseWorker(Connection& connection, bool reusable);
  void writeToClient(Connection& connection);
  void finishIfAnswered(Connection& connection);
  void awaitNextRequest(Connection& connection);
  void takeQueuedRequests();
  void handOver();
  void linger(Connection& connection);
  void serveWaiting(Backend& backend);
  std::optional<TimePoint> deadlineOf(const Connection& connection) const;
  void expire(Connection& connection, TimePoint now);
  void releaseBodyShare(Connection& connection);
  void leaveQueue(Connection& connection);
  void close(Connection& connection);

  GateLimits limits_;
  std::uint64_t bodyLimitBytes_;
  ConnectionGate::Handler handler_;
  std::string streamedPrefix_;
  GateClientShares& shares_;
  std::optional<Workers> workers_;  // the first loop's
  GateLoop* first_ = nullptr;       // the others'
  Descriptor listener_;             // the first loop's
  std::vector<GateLoop*> dealTo_;
  std::size_t nextDeal_ = 0;
  Descriptor wakeRead_;
  Descriptor wakeWrite_;
  std::atomic<bool> stopping_{false};
  std::list<Connection> connections_;
  // Connections whose next request has arrived with the last answer's.
  std::vector<Connection*> queuedRequests_;
  std::mutex adoptedMutex_;
  std::list<Connection> adopted_;
};

}  // namespace school
