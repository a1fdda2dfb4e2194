/*
 * Runs one poll-driven event loop of an HTTP gate on loopback: the listening loop deals accepted
 * sockets round-robin to every loop through adopt() and the wake pipe. Each loop reads a request
 * head, checks it against size limits and the per-address shares, then answers it with handler_ or
 * sends it to a pool of backend worker sockets. Only a loop built with Backends talks to workers;
 * the others mark such a connection handingOver and move it to first_ after each pass. A
 * connection's stage chooses what poll watches and which deadline applies, and the unsent bytes in
 * toClient and toWorker hold back reading from the other side.
 */
#include "server/http/GateLoop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <iterator>
#include <string_view>
#include <utility>
#include <variant>

#include "kit/foundation/Value.h"
#include "server/http/GateClientShares.h"

namespace school {
namespace {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;

// Each recv takes at most this much into a stack buffer, so one pass reads one chunk per ready
// socket.
constexpr std::size_t kReadChunk = 64 * 1024;
// While this much of an answer waits for a slow client, the worker's socket is not read.
constexpr std::size_t kAnswerBufferBytes = 256 * 1024;
// While this much of a streamed body waits for a slow worker, the client's socket is not read.
constexpr std::size_t kBodyBufferBytes = 256 * 1024;
// After the last answer, what the client still sends is read and dropped for this long, so that
// closing does not reset the connection under the answer.
constexpr auto kLingerTime = std::chrono::seconds(1);
// The workers close a connection idle for a second: the gate gives it up well before.
constexpr auto kBackendIdleLimit = std::chrono::milliseconds(500);
// Ends a head when searching and closes one when building answers and forwarded heads.
constexpr std::string_view kHeadEnd = "\r\n\r\n";

// Fractional seconds become clock ticks: after(t, 0.25) is 250 ms after t.
TimePoint after(TimePoint start, double seconds) {
  return start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

// An empty optional means no deadline, so the result is empty only when both are.
std::optional<TimePoint> earliest(std::optional<TimePoint> a, std::optional<TimePoint> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// An answer's bytes: the body is left out for a HEAD request, and the connection ends with it
// unless `keepAlive`.
std::string httpAnswer(const std::string& statusLine, const std::string& contentType, const std::string& body,
                       bool keepAlive, bool headRequest) {
  // Content-Length is the body's size even for a HEAD request, whose body is then left out.
  std::string bytes = "HTTP/1.1 " + statusLine + "\r\nContent-Type: " + contentType +
                      "\r\nContent-Length: " + std::to_string(body.size());
  if (!keepAlive) bytes.append("\r\nConnection: close");
  bytes.append(kHeadEnd);
  if (!headRequest) bytes.append(body);
  return bytes;
}

// An answer of the gate's own, in the service's envelope; the connection ends with it.
std::string envelopeAnswer(int status, const char* reason, const std::string& msg) {
  // The body is a JSON object of state, msg and an empty data object; the answer always closes the
  // connection.
  const std::string body = kit::Value{{"state", status}, {"msg", msg}, {"data", kit::Value::object()}}.dump();
  return httpAnswer(std::to_string(status) + " " + reason, "application/json; charset=utf-8", body, false, false);
}

// Handler answers are always 200, kept alive as the request asked.
std::string handlerAnswer(const ConnectionGate::Answer& answer, const GateRequestHead& head) {
  return httpAnswer("200 OK", answer.contentType, answer.body, head.keepAlive, head.method == "HEAD");
}

}  // namespace

// When pipe2 fails the wake ends stay empty, and listen() then refuses to start.
GateLoop::GateLoop(const Setup& setup)
    : limits_(setup.limits),
      bodyLimitBytes_(setup.bodyLimitBytes),
      handler_(setup.handler),
      streamedPrefix_(setup.streamedPrefix),
      shares_(*setup.shares) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead_ = Descriptor(pipeEnds[0]);
    wakeWrite_ = Descriptor(pipeEnds[1]);
  }
}

// This loop alone owns the worker pools; idle workers are closed after kBackendIdleLimit.
GateLoop::GateLoop(const Setup& setup, const ConnectionGate::Backends& backends) : GateLoop(setup) {
  workers_.emplace(Workers{backends.pollPath,
                           {BackendPool(backends.api, backends.apiWorkers, kBackendIdleLimit), {}},
                           {BackendPool(backends.polls, backends.pollWorkers, kBackendIdleLimit), {}}});
}

// A loop without pools hands requests that need workers to `first`.
GateLoop::GateLoop(const Setup& setup, GateLoop& first) : GateLoop(setup) { first_ = &first; }

GateLoop::~GateLoop() = default;

// Binds loopback only; with port 0 the kernel picks one, which getsockname reports. Every loop to
// deal to must have its wake pipe, or connections dealt to it would never wake it.
std::optional<int> GateLoop::listen(int port, std::vector<GateLoop*> loops) {
  if (!wakeRead_) return std::nullopt;
  for (const GateLoop* loop : loops) {
    if (!loop->wakeRead_) return std::nullopt;
  }
  dealTo_ = std::move(loops);
  listener_ = Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listener_) return std::nullopt;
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

// The byte on the wake pipe ends the poll that run() may be blocked in, so it sees stopping_.
void GateLoop::stop() {
  stopping_ = true;
  wake();
}

// A failed write is ignored: a full pipe already wakes the poll.
void GateLoop::wake() {
  const char byte = 0;
  [[maybe_unused]] const auto written = ::write(wakeWrite_.get(), &byte, 1);
}

// splice moves the list nodes themselves, so each Connection keeps its address and the caller's
// list is left empty.
void GateLoop::adopt(std::list<Connection>& connections) {
  {
    const std::lock_guard lock(adoptedMutex_);
    adopted_.splice(adopted_.end(), connections);
  }
  wake();
}

// The poll set is rebuilt on every pass from each connection's current stage and buffers.
void GateLoop::run() {
  std::vector<pollfd> watched;
  std::vector<Connection*> owners;  // per watched entry: nullptr for the wake pipe and the listener
  while (!stopping_) {
    watched.clear();
    owners.clear();
    // Entries 0 and 1 are always the wake pipe and the listener; a loop without a listener puts -1
    // there, which poll ignores.
    watched.push_back({wakeRead_.get(), POLLIN, 0});
    watched.push_back({listener_ ? listener_.get() : -1, POLLIN, 0});
    owners.assign(2, nullptr);

    const TimePoint now = SteadyClock::now();
    std::optional<TimePoint> nearest;
    // The pools' own expiries join the nearest deadline, so idle workers are closed in time.
    if (workers_) nearest = earliest(workers_->api.pool.closeExpired(now), workers_->polls.pool.closeExpired(now));
    for (auto& connection : connections_) {
      short clientEvents = 0;
      // The client is read while a request may arrive, while lingering, or while a streamed body
      // has room toward its worker.
      if (connection.stage == Stage::idle || connection.stage == Stage::request ||
          connection.stage == Stage::lingering || takesMoreBody(connection))
        clientEvents |= POLLIN;
      if (connection.toClientSent < connection.toClient.size()) clientEvents |= POLLOUT;
      watched.push_back({connection.client.get(), clientEvents, 0});
      owners.push_back(&connection);
      if (connection.worker) {
        short workerEvents = 0;
        if (connection.toWorkerSent < connection.toWorker.size()) workerEvents |= POLLOUT;
        // The worker is read only while under 256 KiB of the answer waits for the client.
        if (connection.toClient.size() - connection.toClientSent < kAnswerBufferBytes) workerEvents |= POLLIN;
        watched.push_back({connection.worker.get(), workerEvents, 0});
        owners.push_back(&connection);
      }
      nearest = earliest(nearest, deadlineOf(connection));
    }
    // With no deadline poll waits until an event; otherwise the wait is rounded up to whole
    // milliseconds and clamped to 0..60000, so a deadline 2.3 ms away gives 3.
    int timeout = -1;
    if (nearest) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*nearest - now).count();
      timeout = static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
    }
    // Any poll failure other than a signal ends the loop, and every connection is closed below.
    if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;

    // The pipe is drained whole so the next poll does not wake again at once.
    if (watched[0].revents != 0) {
      char drained[64];
      while (::read(wakeRead_.get(), drained, sizeof(drained)) > 0) {
      }
      takeAdopted();
    }
    if (watched[1].revents & POLLIN) accept();
    // A connection may own two entries, client and worker; comparing the descriptor tells which
    // this one is.
    for (std::size_t i = 2; i < watched.size(); ++i) {
      Connection& connection = *owners[i];
      const short events = watched[i].revents;
      // Checked again because an earlier entry in this pass may already have closed it.
      if (connection.closed || events == 0) continue;
      if (watched[i].fd == connection.client.get()) {
        if (events & (POLLERR | POLLNVAL)) {
          close(connection);
          continue;
        }
        if (events & POLLOUT) writeToClient(connection);
        if (connection.closed) continue;
        if (events & (POLLIN | POLLHUP)) {
          // A hangup in a reading stage goes through readClient, whose recv of 0 closes the
          // connection.
          if (connection.stage == Stage::idle || connection.stage == Stage::request || takesMoreBody(connection))
            readClient(connection);
          else if (connection.stage == Stage::lingering)
            linger(connection);
          else if (events & POLLHUP)
            close(connection);  // the client left before its answer
        }
      } else if (connection.worker && watched[i].fd == connection.worker.get()) {
        if (events & POLLOUT) writeToWorker(connection);
        // writeToWorker may have refused the request and dropped the worker, so both are checked
        // before reading.
        if (!connection.closed && connection.worker && (events & (POLLIN | POLLHUP | POLLERR))) {
          readFromWorker(connection);
        }
      }
    }
    // Pipelined requests found while answering are taken only now, after the events.
    takeQueuedRequests();
    const TimePoint later = SteadyClock::now();
    for (auto& connection : connections_) {
      if (!connection.closed) expire(connection, later);
    }
    // Runs after expiries and closes, so room they freed in a pool goes to the waiting queue at
    // once.
    if (workers_) {
      serveWaiting(workers_->api);
      serveWaiting(workers_->polls);
    }
    handOver();
    // Closed connections leave the list only here, so pointers taken during the pass stay valid
    // until its end.
    connections_.remove_if([](const Connection& connection) { return connection.closed; });
  }
  // Connections dealt after the last pass are taken too, so the loop below closes them.
  takeAdopted();
  for (auto& connection : connections_) close(connection);
  connections_.clear();
  if (workers_) {
    workers_->api.pool.closeIdle();
    workers_->polls.pool.closeIdle();
  }
}

// The list is taken under the lock and worked on outside it. Handed-over connections arrive still
// handingOver and go to the workers, unless the loop is stopping.
void GateLoop::takeAdopted() {
  std::list<Connection> arrived;
  {
    const std::lock_guard lock(adoptedMutex_);
    arrived.splice(arrived.end(), adopted_);
  }
  while (!arrived.empty()) {
    Connection& connection = arrived.front();
    connections_.splice(connections_.end(), arrived, arrived.begin());
    if (connection.stage == Stage::handingOver && !stopping_) sendToWorkers(connection);
  }
}

// Accepts until accept4 fails, normally with EAGAIN on the non-blocking listener, then hands each
// loop its batch with a single adopt call.
void GateLoop::accept() {
  std::vector<std::list<Connection>> dealt(dealTo_.size());
  while (true) {
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    Descriptor client(
        ::accept4(listener_.get(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!client) break;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof(text));
    const std::string address = text;
    // On refusal the client Descriptor closes the socket when `continue` leaves its scope, right
    // after the send.
    if (!shares_.admitConnection(address, limits_.connectionsPerClient)) {
      // Refused at once, before anything is read: the client gets the reason, not a worker.
      const std::string answer = envelopeAnswer(503, "Service Unavailable", "连接过多，请稍后再试");
      [[maybe_unused]] const auto sent = ::send(client.get(), answer.data(), answer.size(), MSG_NOSIGNAL);
      continue;
    }
    // Answers go out whole in one write; without this a kept connection waits on delayed ACKs.
    const int yes = 1;
    ::setsockopt(client.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    // Round-robin over all loops: with 3 loops and nextDeal_ at 7, this connection goes to loop 1.
    const std::size_t turn = nextDeal_++ % dealt.size();
    Connection& connection = dealt[turn].emplace_back();
    connection.client = std::move(client);
    connection.address = address;
    // The first request's limits count from connecting, not from its first byte.
    connection.requestStartedAt = SteadyClock::now();
    connection.lastClientProgress = connection.requestStartedAt;
  }
  for (std::size_t i = 0; i < dealt.size(); ++i) {
    if (!dealt[i].empty()) dealTo_[i]->adopt(dealt[i]);
  }
}

void GateLoop::readClient(Connection& connection) {
  char buffer[kReadChunk];
  const ssize_t count = ::recv(connection.client.get(), buffer, sizeof(buffer), 0);
  // A recv of 0 means the client closed; any error but EAGAIN or EINTR closes too.
  if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return close(connection);
  if (count < 0) return;
  // While forwarding, what is read is the rest of a streamed body.
  if (connection.stage == Stage::forwarding) return relayBody(connection, {buffer, static_cast<std::size_t>(count)});
  if (connection.stage == Stage::idle) {
    // A later request's time limits count from its first byte.
    connection.stage = Stage::request;
    connection.requestStartedAt = SteadyClock::now();
  }
  connection.received.append(buffer, static_cast<std::size_t>(count));
  takeRequest(connection);
}

// An empty prefix streams nothing.
bool GateLoop::isStreamed(const GateRequestHead& head) const {
  return !streamedPrefix_.empty() && head.method == "PUT" && head.path.starts_with(streamedPrefix_);
}

// Stops reading the client while 256 KiB of body waits unsent to the worker.
bool GateLoop::takesMoreBody(const Connection& connection) const {
  return connection.stage == Stage::forwarding && connection.bodyToRelay > 0 && connection.worker &&
         connection.toWorker.size() - connection.toWorkerSent < kBodyBufferBytes;
}

// Only bodyToRelay bytes go to the worker: with 10 left and 25 read, 10 go and 15 stay in
// received.
void GateLoop::relayBody(Connection& connection, std::string_view bytes) {
  const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(connection.bodyToRelay, bytes.size()));
  connection.toWorker.append(bytes.substr(0, part));
  connection.bodyToRelay -= part;
  // What follows the body stays for the next request.
  connection.received.append(bytes.substr(part));
  writeToWorker(connection);
}

// Called on each read until the head is whole; it is parsed once, and later calls only wait for
// the body.
void GateLoop::takeRequest(Connection& connection) {
  if (!connection.head) {
    const auto end = connection.received.find(kHeadEnd);
    if (end == std::string::npos) {
      // No end of head yet, but more than headerLimitBytes has come: refused without waiting for
      // the rest.
      if (connection.received.size() > limits_.headerLimitBytes) {
        refuse(connection, 431, "Request Header Fields Too Large", "请求头过大");
      }
      return;
    }
    // The end was found past the limit, for example when the whole head came in one read.
    if (end > limits_.headerLimitBytes) {
      return refuse(connection, 431, "Request Header Fields Too Large", "请求头过大");
    }
    auto parsed =
        parseGateRequestHead(std::string_view(connection.received).substr(0, end), ConnectionGate::kClientHeader);
    if (const auto* error = std::get_if<GateHeadError>(&parsed)) {
      return *error == GateHeadError::lengthRequired ? refuse(connection, 411, "Length Required", "请求须注明内容长度")
                                                     : refuse(connection, 400, "Bad Request", "请求格式错误");
    }
    connection.head = std::move(std::get<GateRequestHead>(parsed));
    connection.bodyStart = end + kHeadEnd.size();
    const std::uint64_t bodyLength = connection.head->bodyLength;
    // Checked before any share is held, so an oversized body costs the address nothing.
    if (bodyLength > bodyLimitBytes_) {
      return refuse(connection, 413, "Payload Too Large", "请求内容过大");
    }
    connection.streamed = isStreamed(*connection.head);
    // Bodies are held in memory until whole: one client's may not add up to more than its share.
    // One that came whole with its head is held already, and a streamed one is never held.
    if (!connection.streamed && connection.received.size() - connection.bodyStart < bodyLength) {
      if (!shares_.holdBody(connection.address, bodyLength, limits_.bodyBytesPerClient)) {
        return refuse(connection, 503, "Service Unavailable", "上传过多，请稍后再试");
      }
      connection.countedBodyBytes = bodyLength;
    }
    // Sent only when asked for and a body is due; writing may close the connection, so that is
    // checked.
    if (connection.head->expectsContinue && bodyLength > 0) {
      connection.toClient = "HTTP/1.1 100 Continue\r\n\r\n";
      writeToClient(connection);
      if (connection.closed) return;
    }
  }
  // A streamed request goes on at once with what has come of its body; any other waits until all
  // of it is in received.
  if (connection.streamed || connection.received.size() - connection.bodyStart >= connection.head->bodyLength)
    dispatch(connection);
}

void GateLoop::dispatch(Connection& connection) {
  // Streamed bodies never reach handler_; a handler that declines passes the request on to the
  // workers.
  if (!connection.streamed && answerHere(connection)) return;
  if (workers_) return sendToWorkers(connection);
  // Only the first loop talks to the workers: the connection moves to it once this pass is over.
  connection.stage = Stage::handingOver;
}

// Returns true when the request has been dealt with here: answered, or refused with 500 if the
// handler throws; false hands it to the workers.
bool GateLoop::answerHere(Connection& connection) {
  if (!handler_) return false;
  const GateRequestHead& head = *connection.head;
  std::optional<ConnectionGate::Answer> answer;
  try {
    answer = handler_({head, std::string_view(connection.received).substr(connection.bodyStart, head.bodyLength),
                       connection.address});
  } catch (const std::exception&) {
    refuse(connection, 500, "Internal Server Error", "服务器内部错误，请稍后再试");
    return true;
  }
  if (!answer) return false;
  connection.toClient.append(handlerAnswer(*answer, head));
  // What follows the request stays for the next one.
  connection.received.erase(0, connection.bodyStart + head.bodyLength);
  releaseBodyShare(connection);
  connection.answered = true;
  connection.closeAfterAnswer = !head.keepAlive;
  // A local answer reuses forwarding so that finishIfAnswered ends or keeps the connection once it
  // is sent.
  connection.stage = Stage::forwarding;
  writeToClient(connection);
  return true;
}

void GateLoop::sendToWorkers(Connection& connection) {
  const GateRequestHead& head = *connection.head;
  // A GET of pollPath goes to the polls pool; every other request goes to the api pool.
  Backend& backend = head.method == "GET" && head.path == workers_->pollPath ? workers_->polls : workers_->api;
  connection.backend = &backend;
  connection.stage = Stage::waiting;
  // While others wait, a new request queues behind them rather than taking a freed worker first.
  if (!backend.waiting.empty()) {
    backend.waiting.push_back(&connection);  // first come, first served
    return;
  }
  bool connectFailed = false;
  // An empty result means either a failed connect (connectFailed set), which is refused, or no
  // room in the pool, which waits.
  auto worker = backend.pool.take(connectFailed);
  if (worker) return forward(connection, std::move(*worker));
  if (connectFailed) return refuse(connection, 503, "Service Unavailable", "服务繁忙，请稍后再试");
  backend.waiting.push_back(&connection);
}

// Stops when the pool is full or when take gives neither a worker nor a failure; the connection
// then goes back to the front, keeping its place.
void GateLoop::serveWaiting(Backend& backend) {
  while (!backend.waiting.empty() && backend.pool.hasRoom()) {
    Connection& connection = *backend.waiting.front();
    backend.waiting.pop_front();
    bool connectFailed = false;
    auto worker = backend.pool.take(connectFailed);
    if (worker) {
      forward(connection, std::move(*worker));
    } else if (connectFailed) {
      refuse(connection, 503, "Service Unavailable", "服务繁忙，请稍后再试");
    } else {
      backend.waiting.push_front(&connection);
      return;
    }
  }
}

// The worker gets the client's forwarded head plus the client header with its address, then
// whatever body has come: with 100 bytes due and 30 arrived, 30 go now and bodyToRelay becomes 70.
void GateLoop::forward(Connection& connection, Descriptor worker) {
  const GateRequestHead& head = *connection.head;
  connection.worker = std::move(worker);
  connection.toWorker = head.forwarded;
  connection.toWorker.append("\r\n")
      .append(ConnectionGate::kClientHeader)
      .append(": ")
      .append(connection.address)
      .append(kHeadEnd);
  // A streamed body goes on with what has come of it; the rest follows as it arrives.
  const auto arrived = std::min<std::uint64_t>(connection.received.size() - connection.bodyStart, head.bodyLength);
  connection.toWorker.append(connection.received, connection.bodyStart, arrived);
  connection.bodyToRelay = head.bodyLength - arrived;
  connection.toWorkerSent = 0;
  // What follows the request stays for the next one.
  connection.received.erase(0, connection.bodyStart + arrived);
  // The body's share is given back once it is out of received.
  releaseBodyShare(connection);
  connection.answer.emplace(head.method == "HEAD", head.keepAlive, head.workerMayKeepAlive);
  connection.stage = Stage::forwarding;
  writeToWorker(connection);
}

// Every refusal closes the connection after its answer; a worker already taken goes back to its
// pool only as forgotten, never for reuse.
void GateLoop::refuse(Connection& connection, int status, const char* reason, const std::string& msg) {
  leaveQueue(connection);
  if (connection.worker) releaseWorker(connection, false);
  connection.answered = true;
  connection.closeAfterAnswer = true;
  connection.stage = Stage::forwarding;
  connection.toClient.append(envelopeAnswer(status, reason, msg));
  writeToClient(connection);
}

// Writes until the socket would block; once everything has gone the buffer is emptied, so
// takesMoreBody measures only unsent bytes.
void GateLoop::writeToWorker(Connection& connection) {
  while (connection.toWorkerSent < connection.toWorker.size()) {
    const ssize_t count = ::send(connection.worker.get(), connection.toWorker.data() + connection.toWorkerSent,
                                 connection.toWorker.size() - connection.toWorkerSent, MSG_NOSIGNAL);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    // A send of 0 or a real error means the worker is gone: answered 502.
    if (count <= 0) return refuse(connection, 502, "Bad Gateway", "服务器内部错误，请稍后再试");
    connection.toWorkerSent += static_cast<std::size_t>(count);
  }
  connection.toWorker.clear();
  connection.toWorkerSent = 0;
}

void GateLoop::readFromWorker(Connection& connection) {
  char buffer[kReadChunk];
  const ssize_t count = ::recv(connection.worker.get(), buffer, sizeof(buffer), 0);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
  // A worker that closed before any of its answer was relayed gets a 502; after that, the client
  // connection ends with what it already has.
  if (count <= 0) {
    if (!connection.answer->relayedAny()) return refuse(connection, 502, "Bad Gateway", "服务器内部错误，请稍后再试");
    // An answer that only the close ends is whole now; any other is cut short, and so is the
    // client's connection.
    releaseWorker(connection, false);
    connection.answered = true;
    connection.closeAfterAnswer = true;
    return finishIfAnswered(connection);
  }
  // take rejects bytes that cannot be relayed; handled like an early close.
  if (!connection.answer->take(std::string_view(buffer, static_cast<std::size_t>(count)), connection.toClient)) {
    if (!connection.answer->relayedAny()) return refuse(connection, 502, "Bad Gateway", "服务器内部错误，请稍后再试");
    releaseWorker(connection, false);
    connection.answered = true;
    connection.closeAfterAnswer = true;
  } else if (connection.answer->complete()) {
    endWorkerAnswer(connection);
  }
  writeToClient(connection);
}

// Example: a worker refuses an upload after 1 MiB of 5 MiB; bodyToRelay is still positive, so the
// worker is not reused and the client connection closes after the answer.
void GateLoop::endWorkerAnswer(Connection& connection) {
  // A worker may answer before the whole body has come (a refused upload): the rest of it would
  // be taken for the next request on either connection, so neither carries another.
  const bool requestSentWhole = connection.toWorker.empty() && connection.bodyToRelay == 0;
  releaseWorker(connection, connection.answer->keepsWorker() && requestSentWhole);
  connection.answered = true;
  connection.closeAfterAnswer = !connection.answer->keepsClient() || connection.bodyToRelay > 0;
}

// Either way the connection's descriptor is empty afterwards; giveBack receives it only when
// reusable.
void GateLoop::releaseWorker(Connection& connection, bool reusable) {
  if (reusable)
    connection.backend->pool.giveBack(std::move(connection.worker));
  else
    connection.backend->pool.forget();
  connection.worker.reset();
}

// Each write that makes progress moves lastClientProgress, from which answerSeconds counts.
void GateLoop::writeToClient(Connection& connection) {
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

// Acts only once the whole answer is out; a closing connection shuts its write side and lingers
// for kLingerTime, reading and dropping what the client still sends.
void GateLoop::finishIfAnswered(Connection& connection) {
  if (connection.stage != Stage::forwarding || !connection.answered || !connection.toClient.empty()) return;
  if (!connection.closeAfterAnswer) return awaitNextRequest(connection);
  ::shutdown(connection.client.get(), SHUT_WR);
  connection.stage = Stage::lingering;
  connection.lingerUntil = SteadyClock::now() + kLingerTime;
}

// Per-request state is cleared; closeAfterAnswer goes back to true, so only an answer that keeps
// the connection sets it false again.
void GateLoop::awaitNextRequest(Connection& connection) {
  connection.head.reset();
  connection.streamed = false;
  connection.answer.reset();
  connection.backend = nullptr;
  connection.bodyStart = 0;
  connection.answered = false;
  connection.closeAfterAnswer = true;
  connection.stage = Stage::idle;
  connection.idleSince = SteadyClock::now();
  if (connection.received.empty()) return;
  // The next request came with this one: taken once this pass is over, not within this answer.
  connection.stage = Stage::request;
  connection.requestStartedAt = connection.idleSince;
  queuedRequests_.push_back(&connection);
}

// Loops because a pipelined request answered here can queue its connection again; the exchange
// gives those a fresh vector.
void GateLoop::takeQueuedRequests() {
  while (!queuedRequests_.empty()) {
    const std::vector<Connection*> queued = std::exchange(queuedRequests_, {});
    for (Connection* connection : queued) {
      if (!connection->closed && connection->stage == Stage::request) takeRequest(*connection);
    }
  }
}

// Only loops without worker pools hand over; next is taken before splice, which moves the node out
// of connections_.
void GateLoop::handOver() {
  if (workers_) return;
  std::list<Connection> leaving;
  for (auto connection = connections_.begin(); connection != connections_.end();) {
    const auto next = std::next(connection);
    if (!connection->closed && connection->stage == Stage::handingOver)
      leaving.splice(leaving.end(), connections_, connection);
    connection = next;
  }
  if (!leaving.empty()) first_->adopt(leaving);
}

// What arrives is dropped; the client's close or an error ends the connection, and otherwise its
// linger deadline does.
void GateLoop::linger(Connection& connection) {
  char buffer[kReadChunk];
  const ssize_t count = ::recv(connection.client.get(), buffer, sizeof(buffer), 0);
  if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) close(connection);
}

// Example: a request whose head has come counts requestSeconds from its first byte, 60 s by
// default; before that, headerSeconds.
std::optional<TimePoint> GateLoop::deadlineOf(const Connection& connection) const {
  switch (connection.stage) {
    case Stage::idle: return after(connection.idleSince, limits_.idleSeconds);
    case Stage::request:
      return after(connection.requestStartedAt, connection.head ? limits_.requestSeconds : limits_.headerSeconds);
    case Stage::waiting:
    case Stage::handingOver: return std::nullopt;  // the service's wait, not the client's
    case Stage::forwarding:
      if (connection.bodyToRelay > 0 && !connection.answered) {
        return after(connection.requestStartedAt, limits_.requestSeconds);  // the body's still coming
      }
      if (connection.toClient.empty()) return std::nullopt;  // the worker answers in its own time
      return after(connection.lastClientProgress, limits_.answerSeconds);
    case Stage::lingering: return connection.lingerUntil;
  }
  return std::nullopt;
}

// An overdue request or late body is answered 408 and closed; any other overdue connection (idle,
// slow to read its answer, done lingering) is closed without a word.
void GateLoop::expire(Connection& connection, TimePoint now) {
  const auto deadline = deadlineOf(connection);
  if (!deadline || now < *deadline) return;
  const bool bodyLate = connection.stage == Stage::forwarding && connection.bodyToRelay > 0 && !connection.answered &&
                        !(connection.answer && connection.answer->relayedAny());
  if (connection.stage == Stage::request || bodyLate) {
    refuse(connection, 408, "Request Timeout", "请求超时");
    // The answer goes out if the socket takes it now; the connection ends either way.
    if (!connection.closed) close(connection);
    return;
  }
  close(connection);
}

// Zeroing the count lets every path call this, with the share given back only once.
void GateLoop::releaseBodyShare(Connection& connection) {
  if (connection.countedBodyBytes == 0) return;
  shares_.releaseBody(connection.address, connection.countedBodyBytes);
  connection.countedBodyBytes = 0;
}

void GateLoop::leaveQueue(Connection& connection) {
  if (connection.stage != Stage::waiting || !connection.backend) return;
  auto& waiting = connection.backend->waiting;
  waiting.erase(std::remove(waiting.begin(), waiting.end(), &connection), waiting.end());
}

// A second call does nothing. The Connection stays in the list until the pass ends, and the
// address's connection count is dropped here.
void GateLoop::close(Connection& connection) {
  if (connection.closed) return;
  leaveQueue(connection);
  connection.closed = true;
  connection.client.reset();
  if (connection.worker) releaseWorker(connection, false);
  releaseBodyShare(connection);
  shares_.dropConnection(connection.address);
}

}  // namespace school
