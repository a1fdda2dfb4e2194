/*
 * Runs a single poll loop on loopback that accepts client HTTP connections, reads each request
 * whole, sends it on over a pooled worker connection (the poll pool for GET on the poll path, the
 * API pool for everything else) and relays the worker's answer back. Each Connection moves through
 * the Stage values, and every change to it happens on the loop thread; perClient_ caps how many
 * connections, and how many held body bytes, one address may have. When a limit is broken, a time
 * runs out or a worker fails, the gate answers in the service's JSON envelope and then closes.
 * start binds and starts the thread; stop sets the flag and writes to the wake pipe so that poll
 * returns and the loop closes everything before join returns.
 */
#include "server/ConnectionGate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <list>
#include <map>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "kit/foundation/Value.h"
#include "server/BackendPool.h"
#include "server/Descriptor.h"
#include "server/GateRequestHead.h"
#include "server/WorkerAnswer.h"

namespace school {
namespace {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;

constexpr std::size_t kReadChunk = 64 * 1024;
// While this much of an answer waits for a slow client, the worker's socket is not read.
constexpr std::size_t kAnswerBufferBytes = 256 * 1024;
// After the last answer, what the client still sends is read and dropped for this long, so that
// closing does not reset the connection under the answer.
constexpr auto kLingerTime = std::chrono::seconds(1);
// The workers close a connection idle for a second: the gate gives it up well before.
constexpr auto kBackendIdleLimit = std::chrono::milliseconds(500);
constexpr std::string_view kHeadEnd = "\r\n\r\n";

// Limits are given as fractional seconds and converted to the clock's ticks: after(t, 1.5) is t
// plus 1500 ms.
TimePoint after(TimePoint start, double seconds) {
  return start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

// An absent time means no deadline, so the other one wins; if both are absent, so is the result.
std::optional<TimePoint> earliest(std::optional<TimePoint> a, std::optional<TimePoint> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// An answer of the gate's own, in the service's envelope; the connection ends with it.
std::string envelopeAnswer(int status, const char* reason, const std::string& msg) {
  // Content-Length counts the body's bytes, so multibyte UTF-8 messages are measured correctly.
  const std::string body = kit::Value{{"state", status}, {"msg", msg}, {"data", kit::Value::object()}}.dump();
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// All gate state lives here. After start, only the loop thread touches it, apart from stopping_
// and the wake pipe, which stop uses.
class ConnectionGate::Loop {
 public:
  // Both pools drop idle worker connections after the same 500 ms, below the workers' own
  // one-second close.
  Loop(GateLimits limits, std::uint64_t bodyLimitBytes, const Backends& backends)
      : limits_(limits),
        bodyLimitBytes_(bodyLimitBytes),
        pollPath_(backends.pollPath),
        api_{BackendPool(backends.api, backends.apiWorkers, kBackendIdleLimit), {}},
        polls_{BackendPool(backends.polls, backends.pollWorkers, kBackendIdleLimit), {}} {}

  std::optional<int> listen(int port);
  void run();
  // One byte makes poll return. If the pipe is full, the write fails and is ignored, since the
  // unread bytes already wake the loop.
  void wake() {
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(wakeWrite_.get(), &byte, 1);
  }

 private:
  // idle: between requests; request: reading one; waiting: whole, for a free worker connection;
  // forwarding: at the worker, its answer relayed; lingering: answered, closing.
  enum class Stage { idle, request, waiting, forwarding, lingering };

  struct Backend;

  // One client connection and, while forwarding, the worker connection serving it. `received`
  // keeps any bytes past the current request for the next one; toWorker and toClient, with their
  // Sent offsets, hold output not yet written. A new connection starts in request rather than
  // idle, so the header time limit counts from accept.
  struct Connection {
    Descriptor client;
    std::string address;
    Stage stage = Stage::request;
    TimePoint requestStartedAt;
    TimePoint idleSince;
    std::string received;
    std::optional<GateRequestHead> head;
    // Offset in `received` where the body begins; it has meaning only once head is set.
    std::size_t bodyStart = 0;
    std::uint64_t countedBodyBytes = 0;  // in the client's share while the body is held
    // Points to api_ or polls_, set at dispatch and cleared between requests; the connection does
    // not own it.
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

  // `waiting` holds raw pointers into connections_. std::list keeps them stable, and leaveQueue
  // removes a connection before it closes or answers on its own.
  struct Backend {
    BackendPool pool;
    std::deque<Connection*> waiting;
  };

  void accept();
  void readClient(Connection& connection);
  void takeRequest(Connection& connection);
  void dispatch(Connection& connection);
  void forward(Connection& connection, Descriptor worker);
  void answerLocally(Connection& connection, int status, const char* reason, const std::string& msg);
  void writeToWorker(Connection& connection);
  void readFromWorker(Connection& connection);
  void endWorkerAnswer(Connection& connection);
  void releaseWorker(Connection& connection, bool reusable);
  void writeToClient(Connection& connection);
  void finishIfAnswered(Connection& connection);
  void awaitNextRequest(Connection& connection);
  void linger(Connection& connection);
  void serveWaiting(Backend& backend);
  std::optional<TimePoint> deadlineOf(const Connection& connection) const;
  void expire(Connection& connection, TimePoint now);
  void releaseBodyShare(Connection& connection);
  void leaveQueue(Connection& connection);
  void close(Connection& connection);

  GateLimits limits_;
  std::uint64_t bodyLimitBytes_;
  std::string pollPath_;
  Backend api_;
  Backend polls_;
  Descriptor listener_;
  Descriptor wakeRead_;
  Descriptor wakeWrite_;
  std::atomic<bool> stopping_{false};
  // Closed connections stay in the list until the end of the pass, so the pointers in owners and
  // in the queues stay valid while events are handled.
  std::list<Connection> connections_;
  struct ClientShare {
    std::size_t connections = 0;
    std::uint64_t bodyBytes = 0;  // declared bodies of its requests being held
  };
  // Keyed by the client's address text; close erases an entry once its connection count reaches 0.
  std::map<std::string, ClientShare> perClient_;

  friend class ConnectionGate;
};

// The wake pipe is made first, so stop can reach a loop that has a listener. Binding is to
// loopback only; port 0 lets the kernel choose, and getsockname reports the port actually bound.
// Any failed step answers nullopt.
std::optional<int> ConnectionGate::Loop::listen(int port) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) return std::nullopt;
  wakeRead_ = Descriptor(pipeEnds[0]);
  wakeWrite_ = Descriptor(pipeEnds[1]);

  listener_ = Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listener_) return std::nullopt;
  // SO_REUSEADDR lets the port be bound again while old connections on it are still in TIME_WAIT.
  const int yes = 1;
  ::setsockopt(listener_.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listener_.get(), SOMAXCONN) != 0) {
    return std::nullopt;
  }
  socklen_t length = sizeof(address);
  if (::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
  return ntohs(address.sin_port);
}

// Each pass rebuilds the poll set from scratch, because stages and buffers change what every
// connection waits for.
void ConnectionGate::Loop::run() {
  std::vector<pollfd> watched;
  std::vector<Connection*> owners;  // per watched entry: nullptr for the wake pipe and the listener
  while (!stopping_) {
    watched.clear();
    owners.clear();
    watched.push_back({wakeRead_.get(), POLLIN, 0});
    watched.push_back({listener_.get(), POLLIN, 0});
    // Entries 0 and 1 are fixed: the wake pipe and the listener.
    owners.assign(2, nullptr);

    const TimePoint now = SteadyClock::now();
    // closeExpired drops pooled worker connections that have been idle too long and answers the
    // next such time, which then bounds the poll timeout.
    std::optional<TimePoint> nearest = earliest(api_.pool.closeExpired(now), polls_.pool.closeExpired(now));
    for (auto& connection : connections_) {
      short clientEvents = 0;
      // The client is read only while a request may arrive or during linger; while a request waits
      // or is forwarded, any further bytes stay in the socket.
      if (connection.stage == Stage::idle || connection.stage == Stage::request || connection.stage == Stage::lingering)
        clientEvents |= POLLIN;
      // POLLOUT is asked for only while output remains unsent, otherwise poll would report the
      // socket writable on every pass.
      if (connection.toClientSent < connection.toClient.size()) clientEvents |= POLLOUT;
      watched.push_back({connection.client.get(), clientEvents, 0});
      owners.push_back(&connection);
      if (connection.worker) {
        short workerEvents = 0;
        if (connection.toWorkerSent < connection.toWorker.size()) workerEvents |= POLLOUT;
        // This is backpressure: once kAnswerBufferBytes of answer wait unsent, the worker is not
        // read. With 300 KiB pending there is no POLLIN until the client drains below 256 KiB.
        if (connection.toClient.size() - connection.toClientSent < kAnswerBufferBytes) workerEvents |= POLLIN;
        watched.push_back({connection.worker.get(), workerEvents, 0});
        owners.push_back(&connection);
      }
      nearest = earliest(nearest, deadlineOf(connection));
    }
    // With no deadline poll waits indefinitely. Otherwise the wait is rounded up to whole
    // milliseconds, so the loop does not wake just before a deadline, and clamped to 0 (already
    // past) through 60 s.
    int timeout = -1;
    if (nearest) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*nearest - now).count();
      timeout = static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
    }
    // An EINTR just runs the pass on; any other poll error ends the loop, which then closes every
    // connection.
    if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;

    // The pipe is drained whole so it does not keep reporting readable on later passes.
    if (watched[0].revents != 0) {
      char drained[64];
      while (::read(wakeRead_.get(), drained, sizeof(drained)) > 0) {
      }
    }
    if (watched[1].revents & POLLIN) accept();
    // A connection can own two entries, one for the client and one for the worker; the closed
    // check skips the second entry once handling the first has closed it.
    for (std::size_t i = 2; i < watched.size(); ++i) {
      Connection& connection = *owners[i];
      const short events = watched[i].revents;
      if (connection.closed || events == 0) continue;
      if (watched[i].fd == connection.client.get()) {
        if (events & (POLLERR | POLLNVAL)) {
          close(connection);
          continue;
        }
        // Writing first lets a finished answer move the stage to idle or lingering before the read
        // below picks the handler.
        if (events & POLLOUT) writeToClient(connection);
        if (connection.closed) continue;
        if (events & (POLLIN | POLLHUP)) {
          // POLLHUP is reported even when not asked for, so in waiting and forwarding only a
          // hang-up gets here.
          if (connection.stage == Stage::idle || connection.stage == Stage::request)
            readClient(connection);
          else if (connection.stage == Stage::lingering)
            linger(connection);
          else if (events & POLLHUP)
            close(connection);  // the client left before its answer
        }
      } else if (connection.worker && watched[i].fd == connection.worker.get()) {
        if (events & POLLOUT) writeToWorker(connection);
        // A hang-up or error on the worker is still passed to readFromWorker, so that recv reports
        // the end or the failure. The worker check skips this when the write above already dropped
        // it.
        if (!connection.closed && connection.worker && (events & (POLLIN | POLLHUP | POLLERR))) {
          readFromWorker(connection);
        }
      }
    }
    // Deadlines are checked against a fresh time, taken after the events are handled.
    const TimePoint later = SteadyClock::now();
    for (auto& connection : connections_) {
      if (!connection.closed) expire(connection, later);
    }
    // Queues are served after expiries and closes, so worker connections released this pass go to
    // queued requests before the next poll.
    serveWaiting(api_);
    serveWaiting(polls_);
    // Closed connections are erased only here, once no pointer from this pass can still refer to
    // them.
    connections_.remove_if([](const Connection& connection) { return connection.closed; });
  }
  // On stop or a poll failure, every connection is closed and idle worker connections are dropped.
  for (auto& connection : connections_) close(connection);
  connections_.clear();
  api_.pool.closeIdle();
  polls_.pool.closeIdle();
}

// Accepts until the nonblocking listener has none left and accept4 fails, so one wakeup takes in a
// whole burst.
void ConnectionGate::Loop::accept() {
  while (true) {
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    Descriptor client(
        ::accept4(listener_.get(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!client) return;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof(text));
    const std::string address = text;
    // operator[] makes a zero entry for a new address; when that address is refused while holding
    // no connections (a limit of 0), the fresh entry is removed again.
    std::size_t& open = perClient_[address].connections;
    if (open >= limits_.connectionsPerClient) {
      // Refused at once, before anything is read: the client gets the reason, not a worker.
      const std::string answer = envelopeAnswer(503, "Service Unavailable", "连接过多，请稍后再试");
      // A single nonblocking send whose result is ignored; whatever the socket does not take is
      // lost.
      [[maybe_unused]] const auto sent = ::send(client.get(), answer.data(), answer.size(), MSG_NOSIGNAL);
      if (open == 0) perClient_.erase(address);
      continue;
    }
    ++open;
    // Answers go out whole in one write; without this a kept connection waits on delayed ACKs.
    const int yes = 1;
    ::setsockopt(client.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    Connection& connection = connections_.emplace_back();
    connection.client = std::move(client);
    connection.address = address;
    connection.requestStartedAt = SteadyClock::now();
    connection.lastClientProgress = connection.requestStartedAt;
  }
}

void ConnectionGate::Loop::readClient(Connection& connection) {
  char buffer[kReadChunk];
  const ssize_t count = ::recv(connection.client.get(), buffer, sizeof(buffer), 0);
  // 0 means the client closed, and real errors also close; EAGAIN and EINTR leave the connection
  // as it is.
  if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return close(connection);
  if (count < 0) return;
  // A kept connection goes from idle back to request only when a byte arrives, so the idle time
  // limit applies until then.
  if (connection.stage == Stage::idle) {
    // A later request's time limits count from its first byte.
    connection.stage = Stage::request;
    connection.requestStartedAt = SteadyClock::now();
  }
  connection.received.append(buffer, static_cast<std::size_t>(count));
  takeRequest(connection);
}

void ConnectionGate::Loop::takeRequest(Connection& connection) {
  // The head is parsed once; later calls only wait for the body to be complete.
  if (!connection.head) {
    const auto end = connection.received.find(kHeadEnd);
    if (end == std::string::npos) {
      // With no end of head yet, more bytes than the header limit already answer 431; fewer wait
      // for more.
      if (connection.received.size() > limits_.headerLimitBytes) {
        answerLocally(connection, 431, "Request Header Fields Too Large", "请求头过大");
      }
      return;
    }
    // `end` is the head's length without its blank line, so a head that arrives whole in one read
    // is still held to the limit.
    if (end > limits_.headerLimitBytes) {
      return answerLocally(connection, 431, "Request Header Fields Too Large", "请求头过大");
    }
    // kClientHeader names the header the gate adds itself with the client's address, and it is
    // handed to the parser.
    auto parsed = parseGateRequestHead(std::string_view(connection.received).substr(0, end), kClientHeader);
    if (const auto* error = std::get_if<GateHeadError>(&parsed)) {
      return *error == GateHeadError::lengthRequired
                 ? answerLocally(connection, 411, "Length Required", "请求须注明内容长度")
                 : answerLocally(connection, 400, "Bad Request", "请求格式错误");
    }
    connection.head = std::move(std::get<GateRequestHead>(parsed));
    connection.bodyStart = end + kHeadEnd.size();
    // The declared length is checked before any of the body is held.
    if (connection.head->bodyLength > bodyLimitBytes_) {
      return answerLocally(connection, 413, "Payload Too Large", "请求内容过大");
    }
    // Bodies are held in memory until whole: one client's may not add up to more than its share.
    ClientShare& share = perClient_[connection.address];
    // Example: with 5 MB of bodies already held for the address and a share of 8 MB, a request
    // declaring 4 MB gets 503, while one declaring 3 MB goes ahead.
    if (share.bodyBytes + connection.head->bodyLength > limits_.bodyBytesPerClient) {
      return answerLocally(connection, 503, "Service Unavailable", "上传过多，请稍后再试");
    }
    share.bodyBytes += connection.head->bodyLength;
    connection.countedBodyBytes = connection.head->bodyLength;
    // 100 Continue is sent only when a body follows; if that write closes the connection, nothing
    // more is done.
    if (connection.head->expectsContinue && connection.head->bodyLength > 0) {
      connection.toClient = "HTTP/1.1 100 Continue\r\n\r\n";
      writeToClient(connection);
      if (connection.closed) return;
    }
  }
  // Bytes past the body may already belong to the next pipelined request, so dispatch needs only
  // at least bodyLength bytes after the head.
  if (connection.received.size() - connection.bodyStart >= connection.head->bodyLength) dispatch(connection);
}

// If others already queue, the request joins behind them even if a worker might be free, so the
// order of arrival holds.
void ConnectionGate::Loop::dispatch(Connection& connection) {
  const GateRequestHead& head = *connection.head;
  Backend& backend = head.method == "GET" && head.path == pollPath_ ? polls_ : api_;
  connection.backend = &backend;
  connection.stage = Stage::waiting;
  if (!backend.waiting.empty()) {
    backend.waiting.push_back(&connection);  // first come, first served
    return;
  }
  bool connectFailed = false;
  // No worker comes back either because connecting failed (503) or because the pool is full (the
  // request queues); connectFailed tells the two apart.
  auto worker = backend.pool.take(connectFailed);
  if (worker) return forward(connection, std::move(*worker));
  if (connectFailed) return answerLocally(connection, 503, "Service Unavailable", "服务繁忙，请稍后再试");
  backend.waiting.push_back(&connection);
}

// Runs every pass and stops at the first request that cannot get a worker, putting it back at the
// front so it keeps its turn.
void ConnectionGate::Loop::serveWaiting(Backend& backend) {
  while (!backend.waiting.empty() && backend.pool.hasRoom()) {
    Connection& connection = *backend.waiting.front();
    backend.waiting.pop_front();
    bool connectFailed = false;
    auto worker = backend.pool.take(connectFailed);
    if (worker) {
      forward(connection, std::move(*worker));
    } else if (connectFailed) {
      answerLocally(connection, 503, "Service Unavailable", "服务繁忙，请稍后再试");
    } else {
      backend.waiting.push_front(&connection);
      return;
    }
  }
}

void ConnectionGate::Loop::forward(Connection& connection, Descriptor worker) {
  const GateRequestHead& head = *connection.head;
  connection.worker = std::move(worker);
  // The worker gets head.forwarded, then one more header line carrying the client's address, then
  // the blank line, then exactly bodyLength bytes of body.
  connection.toWorker = head.forwarded;
  connection.toWorker.append("\r\n").append(kClientHeader).append(": ").append(connection.address).append(kHeadEnd);
  connection.toWorker.append(connection.received, connection.bodyStart, head.bodyLength);
  connection.toWorkerSent = 0;
  // What follows the request stays for the next one.
  connection.received.erase(0, connection.bodyStart + head.bodyLength);
  // The body now lives in toWorker, so its bytes leave the client's share.
  releaseBodyShare(connection);
  // The answer reader is told whether the request was HEAD and gets the two keep-alive flags from
  // the head.
  connection.answer.emplace(head.method == "HEAD", head.keepAlive, head.workerMayKeepAlive);
  connection.stage = Stage::forwarding;
  writeToWorker(connection);
}

// Any worker is dropped rather than reused, since its state is unknown. Stage forwarding with
// answered set lets finishIfAnswered, once the write is done, shut the connection down and linger;
// these answers always end the connection.
void ConnectionGate::Loop::answerLocally(Connection& connection, int status, const char* reason,
                                         const std::string& msg) {
  leaveQueue(connection);
  if (connection.worker) releaseWorker(connection, false);
  connection.answered = true;
  connection.closeAfterAnswer = true;
  connection.stage = Stage::forwarding;
  connection.toClient.append(envelopeAnswer(status, reason, msg));
  writeToClient(connection);
}

// Sends until everything is out or the socket would block. A failed send turns into a 502, which
// the gate can still give because no answer has been relayed yet.
void ConnectionGate::Loop::writeToWorker(Connection& connection) {
  while (connection.toWorkerSent < connection.toWorker.size()) {
    const ssize_t count = ::send(connection.worker.get(), connection.toWorker.data() + connection.toWorkerSent,
                                 connection.toWorker.size() - connection.toWorkerSent, MSG_NOSIGNAL);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count <= 0) return answerLocally(connection, 502, "Bad Gateway", "服务器内部错误，请稍后再试");
    connection.toWorkerSent += static_cast<std::size_t>(count);
  }
  // Clearing the buffer stops POLLOUT and lets endWorkerAnswer see that the whole request went
  // out.
  connection.toWorker.clear();
  connection.toWorkerSent = 0;
}

void ConnectionGate::Loop::readFromWorker(Connection& connection) {
  char buffer[kReadChunk];
  const ssize_t count = ::recv(connection.worker.get(), buffer, sizeof(buffer), 0);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
  // The worker closed or failed. With nothing relayed yet, the gate still answers 502 itself;
  // otherwise the client keeps what it got and its connection closes afterwards.
  if (count <= 0) {
    if (!connection.answer->relayedAny())
      return answerLocally(connection, 502, "Bad Gateway", "服务器内部错误，请稍后再试");
    // An answer that only the close ends is whole now; any other is cut short, and so is the
    // client's connection.
    releaseWorker(connection, false);
    connection.answered = true;
    connection.closeAfterAnswer = true;
    return finishIfAnswered(connection);
  }
  // take appends the relayed bytes to toClient; false means the worker's answer cannot be relayed
  // further.
  if (!connection.answer->take(std::string_view(buffer, static_cast<std::size_t>(count)), connection.toClient)) {
    if (!connection.answer->relayedAny())
      return answerLocally(connection, 502, "Bad Gateway", "服务器内部错误，请稍后再试");
    releaseWorker(connection, false);
    connection.answered = true;
    connection.closeAfterAnswer = true;
  } else if (connection.answer->complete()) {
    endWorkerAnswer(connection);
  }
  writeToClient(connection);
}

// The worker goes back to the pool only when its answer allows it and the whole request reached
// it; a worker that is still owed request bytes is dropped.
void ConnectionGate::Loop::endWorkerAnswer(Connection& connection) {
  const bool requestSentWhole = connection.toWorker.empty();
  releaseWorker(connection, connection.answer->keepsWorker() && requestSentWhole);
  connection.answered = true;
  connection.closeAfterAnswer = !connection.answer->keepsClient();
}

// forget is called for a connection that will not go back to the pool; the reset then clears the
// descriptor in that case.
void ConnectionGate::Loop::releaseWorker(Connection& connection, bool reusable) {
  if (reusable)
    connection.backend->pool.giveBack(std::move(connection.worker));
  else
    connection.backend->pool.forget();
  connection.worker.reset();
}

// Each successful send moves lastClientProgress, the base of the answer timeout, so a slow client
// that keeps reading is not cut off.
void ConnectionGate::Loop::writeToClient(Connection& connection) {
  while (connection.toClientSent < connection.toClient.size()) {
    const ssize_t count = ::send(connection.client.get(), connection.toClient.data() + connection.toClientSent,
                                 connection.toClient.size() - connection.toClientSent, MSG_NOSIGNAL);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count <= 0) return close(connection);
    connection.toClientSent += static_cast<std::size_t>(count);
    connection.lastClientProgress = SteadyClock::now();
  }
  connection.toClient.clear();
  connection.toClientSent = 0;
  finishIfAnswered(connection);
}

// Acts only once the whole answer is both received and written. A connection that does not close
// waits for its next request; one that closes is half-closed for writing, so the client sees the
// end, and is read until lingerUntil.
void ConnectionGate::Loop::finishIfAnswered(Connection& connection) {
  if (connection.stage != Stage::forwarding || !connection.answered || !connection.toClient.empty()) return;
  if (!connection.closeAfterAnswer) return awaitNextRequest(connection);
  ::shutdown(connection.client.get(), SHUT_WR);
  connection.stage = Stage::lingering;
  connection.lingerUntil = SteadyClock::now() + kLingerTime;
}

// Per-request state is reset but `received` is kept. If the next request's bytes are already
// there, it starts at once, its time counted from now.
void ConnectionGate::Loop::awaitNextRequest(Connection& connection) {
  connection.head.reset();
  connection.answer.reset();
  connection.backend = nullptr;
  connection.bodyStart = 0;
  connection.answered = false;
  connection.closeAfterAnswer = true;
  connection.stage = Stage::idle;
  connection.idleSince = SteadyClock::now();
  if (connection.received.empty()) return;
  connection.stage = Stage::request;
  connection.requestStartedAt = connection.idleSince;
  takeRequest(connection);
}

// Whatever is read is dropped; the client's close or an error ends the connection, otherwise the
// linger deadline does.
void ConnectionGate::Loop::linger(Connection& connection) {
  char buffer[kReadChunk];
  const ssize_t count = ::recv(connection.client.get(), buffer, sizeof(buffer), 0);
  if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) close(connection);
}

std::optional<TimePoint> ConnectionGate::Loop::deadlineOf(const Connection& connection) const {
  switch (connection.stage) {
    case Stage::idle: return after(connection.idleSince, limits_.idleSeconds);
    case Stage::request:
      // The same start time serves both limits: headerSeconds until the head is parsed, then
      // requestSeconds for the whole request.
      return after(connection.requestStartedAt, connection.head ? limits_.requestSeconds : limits_.headerSeconds);
    case Stage::waiting: return std::nullopt;  // the service's wait, not the client's
    case Stage::forwarding:
      if (connection.toClient.empty()) return std::nullopt;  // the worker answers in its own time
      return after(connection.lastClientProgress, limits_.answerSeconds);
    case Stage::lingering: return connection.lingerUntil;
  }
  return std::nullopt;
}

void ConnectionGate::Loop::expire(Connection& connection, TimePoint now) {
  const auto deadline = deadlineOf(connection);
  if (!deadline || now < *deadline) return;
  // A request that runs out of time gets one attempt at a 408.
  if (connection.stage == Stage::request) {
    answerLocally(connection, 408, "Request Timeout", "请求超时");
    // The answer goes out if the socket takes it now; the connection ends either way.
    if (!connection.closed) close(connection);
    return;
  }
  close(connection);
}

// A second call does nothing, since the counted bytes are zeroed here.
void ConnectionGate::Loop::releaseBodyShare(Connection& connection) {
  if (connection.countedBodyBytes == 0) return;
  const auto share = perClient_.find(connection.address);
  if (share != perClient_.end()) share->second.bodyBytes -= connection.countedBodyBytes;
  connection.countedBodyBytes = 0;
}

void ConnectionGate::Loop::leaveQueue(Connection& connection) {
  // Only a queued connection is looked for; the whole queue is scanned and every entry for it is
  // removed.
  if (connection.stage != Stage::waiting || !connection.backend) return;
  auto& waiting = connection.backend->waiting;
  waiting.erase(std::remove(waiting.begin(), waiting.end(), &connection), waiting.end());
}

// A second call does nothing. The connection leaves any queue first, so no queue points at it
// afterwards; its body share and connection count are returned, and the address entry goes once no
// connection is left.
void ConnectionGate::Loop::close(Connection& connection) {
  if (connection.closed) return;
  leaveQueue(connection);
  connection.closed = true;
  connection.client.reset();
  if (connection.worker) releaseWorker(connection, false);
  releaseBodyShare(connection);
  const auto share = perClient_.find(connection.address);
  if (share != perClient_.end() && --share->second.connections == 0) perClient_.erase(share);
}

ConnectionGate::ConnectionGate(GateLimits limits, std::uint64_t bodyLimitBytes, Backends backends)
    : loop_(std::make_unique<Loop>(limits, bodyLimitBytes, backends)) {}

ConnectionGate::~ConnectionGate() { stop(); }

std::optional<int> ConnectionGate::start(int port) {
  // A second start while the thread runs answers nullopt; the loop thread starts only after
  // binding has succeeded.
  if (thread_.joinable()) return std::nullopt;
  const auto bound = loop_->listen(port);
  if (!bound) return std::nullopt;
  thread_ = std::thread([this] { loop_->run(); });
  return bound;
}

// The destructor calls this too; when the gate was never started it does nothing.
void ConnectionGate::stop() {
  if (!thread_.joinable()) return;
  loop_->stopping_ = true;
  loop_->wake();
  thread_.join();
}

}  // namespace school
