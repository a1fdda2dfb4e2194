#include "server/ConnectionGate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <list>
#include <map>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "kit/foundation/Value.h"

namespace school {
namespace {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;

constexpr std::size_t kReadChunk = 64 * 1024;
// While this much of an answer waits for a slow client, the worker's socket is not read.
constexpr std::size_t kAnswerBufferBytes = 256 * 1024;
// After the answer, what the client still sends is read and dropped for this long, so that
// closing does not reset the connection under the answer.
constexpr auto kLingerTime = std::chrono::seconds(1);
constexpr std::string_view kHeadEnd = "\r\n\r\n";

TimePoint after(TimePoint start, double seconds) {
  return start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// An answer of the gate's own, in the service's envelope.
std::string envelopeAnswer(int status, const char* reason, const std::string& msg) {
  const std::string body = kit::Value{{"state", status}, {"msg", msg}, {"data", kit::Value::object()}}.dump();
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A request's head as the gate needs it, and the head to pass on.
struct RequestHead {
  std::string method;
  std::string path;
  std::uint64_t bodyLength = 0;
  bool expectsContinue = false;
  std::string forwarded;  // without the blank line that ends it
};

enum class HeadError { malformed, lengthRequired };

// Parses the head (without its blank line); drops the connection's own headers and any client
// header a client sent, since each connection carries one request and the gate names the client.
std::variant<RequestHead, HeadError> parseHead(std::string_view head) {
  RequestHead parsed;
  const auto lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const auto firstSpace = requestLine.find(' ');
  const auto secondSpace = requestLine.find(' ', firstSpace + 1);
  if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos) return HeadError::malformed;
  parsed.method = std::string(requestLine.substr(0, firstSpace));
  const std::string_view target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  parsed.path = std::string(target.substr(0, target.find('?')));
  parsed.forwarded = std::string(requestLine);

  std::optional<std::uint64_t> length;
  std::size_t start = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
  while (start < head.size()) {
    const auto end = std::min(head.find("\r\n", start), head.size());
    const std::string_view line = head.substr(start, end - start);
    start = end + 2;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return HeadError::malformed;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (equalsIgnoringCase(name, "Transfer-Encoding")) return HeadError::lengthRequired;
    if (equalsIgnoringCase(name, "Content-Length")) {
      std::uint64_t declared = 0;
      const auto result = std::from_chars(value.data(), value.data() + value.size(), declared);
      if (result.ec != std::errc() || result.ptr != value.data() + value.size()) return HeadError::malformed;
      if (length && *length != declared) return HeadError::malformed;
      length = declared;
    }
    if (equalsIgnoringCase(name, "Expect")) {
      parsed.expectsContinue = equalsIgnoringCase(value, "100-continue");
      continue;
    }
    if (equalsIgnoringCase(name, "Connection") || equalsIgnoringCase(name, "Keep-Alive") ||
        equalsIgnoringCase(name, "Proxy-Connection") || equalsIgnoringCase(name, ConnectionGate::kClientHeader)) {
      continue;
    }
    parsed.forwarded.append("\r\n").append(line);
  }
  parsed.bodyLength = length.value_or(0);
  return parsed;
}

Descriptor connectUnix(const std::filesystem::path& path) {
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (!socket || text.size() >= sizeof(address.sun_path)) return {};
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return {};
  return socket;
}

}  // namespace

class ConnectionGate::Loop {
 public:
  Loop(GateLimits limits, std::uint64_t bodyLimitBytes, Backends backends)
      : limits_(limits), bodyLimitBytes_(bodyLimitBytes), backends_(std::move(backends)) {}

  std::optional<int> listen(int port);
  void run();
  void wake() {
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(wakeWrite_.get(), &byte, 1);
  }

 private:
  enum class Stage { request, forwarding, lingering };

  struct Connection {
    Descriptor client;
    std::string address;
    TimePoint acceptedAt;
    Stage stage = Stage::request;
    std::string received;
    std::optional<RequestHead> head;
    std::size_t bodyStart = 0;
    Descriptor worker;
    std::string toWorker;
    std::size_t toWorkerSent = 0;
    bool workerDone = false;
    bool workerAnswered = false;         // some of the worker's answer has come
    std::uint64_t countedBodyBytes = 0;  // in the client's share while the body is read
    std::string toClient;
    std::size_t toClientSent = 0;
    TimePoint lastClientProgress;
    TimePoint lingerUntil;
    bool closed = false;
  };

  void accept();
  void readRequest(Connection& connection);
  void forward(Connection& connection);
  void answerLocally(Connection& connection, int status, const char* reason, const std::string& msg);
  void writeToWorker(Connection& connection);
  void readFromWorker(Connection& connection);
  void writeToClient(Connection& connection);
  void finishIfAnswered(Connection& connection);
  void linger(Connection& connection);
  std::optional<TimePoint> deadlineOf(const Connection& connection) const;
  void expire(Connection& connection, TimePoint now);
  void releaseBodyShare(Connection& connection);
  void close(Connection& connection);

  GateLimits limits_;
  std::uint64_t bodyLimitBytes_;
  Backends backends_;
  Descriptor listener_;
  Descriptor wakeRead_;
  Descriptor wakeWrite_;
  std::atomic<bool> stopping_{false};
  std::list<Connection> connections_;
  struct ClientShare {
    std::size_t connections = 0;
    std::uint64_t bodyBytes = 0;  // declared bodies of its requests being read
  };
  std::map<std::string, ClientShare> perClient_;

  friend class ConnectionGate;
};

std::optional<int> ConnectionGate::Loop::listen(int port) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) return std::nullopt;
  wakeRead_ = Descriptor(pipeEnds[0]);
  wakeWrite_ = Descriptor(pipeEnds[1]);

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

void ConnectionGate::Loop::run() {
  std::vector<pollfd> watched;
  std::vector<Connection*> owners;  // per watched entry: nullptr for the wake pipe and the listener
  while (!stopping_) {
    watched.clear();
    owners.clear();
    watched.push_back({wakeRead_.get(), POLLIN, 0});
    watched.push_back({listener_.get(), POLLIN, 0});
    owners.assign(2, nullptr);

    const TimePoint now = SteadyClock::now();
    std::optional<TimePoint> nearest;
    for (auto& connection : connections_) {
      short clientEvents = 0;
      if (connection.stage != Stage::forwarding) clientEvents |= POLLIN;
      if (connection.toClientSent < connection.toClient.size()) clientEvents |= POLLOUT;
      watched.push_back({connection.client.get(), clientEvents, 0});
      owners.push_back(&connection);
      if (connection.worker) {
        short workerEvents = 0;
        if (connection.toWorkerSent < connection.toWorker.size()) workerEvents |= POLLOUT;
        if (connection.toClient.size() - connection.toClientSent < kAnswerBufferBytes) workerEvents |= POLLIN;
        watched.push_back({connection.worker.get(), workerEvents, 0});
        owners.push_back(&connection);
      }
      if (const auto deadline = deadlineOf(connection)) nearest = nearest ? std::min(*nearest, *deadline) : *deadline;
    }
    int timeout = -1;
    if (nearest) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*nearest - now).count();
      timeout = static_cast<int>(std::clamp<long long>(wait, 0, 60'000));
    }
    if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;

    if (watched[0].revents != 0) {
      char drained[64];
      while (::read(wakeRead_.get(), drained, sizeof(drained)) > 0) {
      }
    }
    if (watched[1].revents & POLLIN) accept();
    for (std::size_t i = 2; i < watched.size(); ++i) {
      Connection& connection = *owners[i];
      const short events = watched[i].revents;
      if (connection.closed || events == 0) continue;
      if (watched[i].fd == connection.client.get()) {
        if (events & (POLLERR | POLLNVAL)) {
          close(connection);
          continue;
        }
        if (events & POLLOUT) writeToClient(connection);
        if (connection.closed) continue;
        if (events & (POLLIN | POLLHUP)) {
          if (connection.stage == Stage::request)
            readRequest(connection);
          else if (connection.stage == Stage::lingering)
            linger(connection);
          else if (events & POLLHUP)
            close(connection);  // the client left before its answer
        }
      } else if (connection.worker && watched[i].fd == connection.worker.get()) {
        if (events & POLLOUT) writeToWorker(connection);
        if (!connection.closed && connection.worker && (events & (POLLIN | POLLHUP | POLLERR))) {
          readFromWorker(connection);
        }
      }
    }
    const TimePoint later = SteadyClock::now();
    for (auto& connection : connections_) {
      if (!connection.closed) expire(connection, later);
    }
    connections_.remove_if([](const Connection& connection) { return connection.closed; });
  }
  for (auto& connection : connections_) close(connection);
  connections_.clear();
}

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
    std::size_t& open = perClient_[address].connections;
    if (open >= limits_.connectionsPerClient) {
      // Refused at once, before anything is read: the client gets the reason, not a worker.
      const std::string answer = envelopeAnswer(503, "Service Unavailable", "连接过多，请稍后再试");
      [[maybe_unused]] const auto sent = ::send(client.get(), answer.data(), answer.size(), MSG_NOSIGNAL);
      if (open == 0) perClient_.erase(address);
      continue;
    }
    ++open;
    Connection& connection = connections_.emplace_back();
    connection.client = std::move(client);
    connection.address = address;
    connection.acceptedAt = SteadyClock::now();
    connection.lastClientProgress = connection.acceptedAt;
  }
}

void ConnectionGate::Loop::readRequest(Connection& connection) {
  char buffer[kReadChunk];
  const ssize_t count = ::recv(connection.client.get(), buffer, sizeof(buffer), 0);
  if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return close(connection);
  if (count < 0) return;
  connection.received.append(buffer, static_cast<std::size_t>(count));

  if (!connection.head) {
    const auto end = connection.received.find(kHeadEnd);
    if (end == std::string::npos) {
      if (connection.received.size() > limits_.headerLimitBytes) {
        answerLocally(connection, 431, "Request Header Fields Too Large", "请求头过大");
      }
      return;
    }
    if (end > limits_.headerLimitBytes) {
      return answerLocally(connection, 431, "Request Header Fields Too Large", "请求头过大");
    }
    auto parsed = parseHead(std::string_view(connection.received).substr(0, end));
    if (const auto* error = std::get_if<HeadError>(&parsed)) {
      return *error == HeadError::lengthRequired
                 ? answerLocally(connection, 411, "Length Required", "请求须注明内容长度")
                 : answerLocally(connection, 400, "Bad Request", "请求格式错误");
    }
    connection.head = std::move(std::get<RequestHead>(parsed));
    connection.bodyStart = end + kHeadEnd.size();
    if (connection.head->bodyLength > bodyLimitBytes_) {
      return answerLocally(connection, 413, "Payload Too Large", "请求内容过大");
    }
    // Bodies are held in memory until whole: one client's may not add up to more than its share.
    ClientShare& share = perClient_[connection.address];
    if (share.bodyBytes + connection.head->bodyLength > limits_.bodyBytesPerClient) {
      return answerLocally(connection, 503, "Service Unavailable", "上传过多，请稍后再试");
    }
    share.bodyBytes += connection.head->bodyLength;
    connection.countedBodyBytes = connection.head->bodyLength;
    if (connection.head->expectsContinue && connection.head->bodyLength > 0) {
      connection.toClient = "HTTP/1.1 100 Continue\r\n\r\n";
      writeToClient(connection);
      if (connection.closed) return;
    }
  }
  if (connection.received.size() - connection.bodyStart >= connection.head->bodyLength) forward(connection);
}

void ConnectionGate::Loop::forward(Connection& connection) {
  const RequestHead& head = *connection.head;
  const bool isPoll = head.method == "GET" && head.path == backends_.pollPath;
  connection.worker = connectUnix(isPoll ? backends_.polls : backends_.api);
  if (!connection.worker) return answerLocally(connection, 503, "Service Unavailable", "服务繁忙，请稍后再试");
  connection.toWorker = head.forwarded;
  connection.toWorker.append("\r\nConnection: close\r\n").append(kClientHeader).append(": ").append(connection.address);
  connection.toWorker.append(kHeadEnd);
  connection.toWorker.append(connection.received, connection.bodyStart, head.bodyLength);
  connection.received.clear();
  connection.received.shrink_to_fit();
  releaseBodyShare(connection);
  connection.stage = Stage::forwarding;
  writeToWorker(connection);
}

void ConnectionGate::Loop::answerLocally(Connection& connection, int status, const char* reason,
                                         const std::string& msg) {
  connection.worker.reset();
  connection.workerDone = true;
  connection.stage = Stage::forwarding;
  connection.toClient.append(envelopeAnswer(status, reason, msg));
  writeToClient(connection);
}

void ConnectionGate::Loop::writeToWorker(Connection& connection) {
  while (connection.toWorkerSent < connection.toWorker.size()) {
    const ssize_t count = ::send(connection.worker.get(), connection.toWorker.data() + connection.toWorkerSent,
                                 connection.toWorker.size() - connection.toWorkerSent, MSG_NOSIGNAL);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count <= 0) return answerLocally(connection, 502, "Bad Gateway", "服务器内部错误，请稍后再试");
    connection.toWorkerSent += static_cast<std::size_t>(count);
  }
  connection.toWorker.clear();
  connection.toWorker.shrink_to_fit();
  connection.toWorkerSent = 0;
}

void ConnectionGate::Loop::readFromWorker(Connection& connection) {
  char buffer[kReadChunk];
  const ssize_t count = ::recv(connection.worker.get(), buffer, sizeof(buffer), 0);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (count <= 0) {
    connection.worker.reset();
    connection.workerDone = true;
    if (!connection.workerAnswered) return answerLocally(connection, 502, "Bad Gateway", "服务器内部错误，请稍后再试");
    return finishIfAnswered(connection);
  }
  connection.workerAnswered = true;
  connection.toClient.append(buffer, static_cast<std::size_t>(count));
  writeToClient(connection);
}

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

void ConnectionGate::Loop::finishIfAnswered(Connection& connection) {
  if (connection.stage != Stage::forwarding || !connection.workerDone || !connection.toClient.empty()) return;
  ::shutdown(connection.client.get(), SHUT_WR);
  connection.stage = Stage::lingering;
  connection.lingerUntil = SteadyClock::now() + kLingerTime;
}

void ConnectionGate::Loop::linger(Connection& connection) {
  char buffer[kReadChunk];
  const ssize_t count = ::recv(connection.client.get(), buffer, sizeof(buffer), 0);
  if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) close(connection);
}

std::optional<TimePoint> ConnectionGate::Loop::deadlineOf(const Connection& connection) const {
  switch (connection.stage) {
    case Stage::request:
      return after(connection.acceptedAt, connection.head ? limits_.requestSeconds : limits_.headerSeconds);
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
  if (connection.stage == Stage::request) {
    answerLocally(connection, 408, "Request Timeout", "请求超时");
    // The answer goes out if the socket takes it now; the connection ends either way.
    if (!connection.closed) close(connection);
    return;
  }
  close(connection);
}

void ConnectionGate::Loop::releaseBodyShare(Connection& connection) {
  if (connection.countedBodyBytes == 0) return;
  const auto share = perClient_.find(connection.address);
  if (share != perClient_.end()) share->second.bodyBytes -= connection.countedBodyBytes;
  connection.countedBodyBytes = 0;
}

void ConnectionGate::Loop::close(Connection& connection) {
  if (connection.closed) return;
  connection.closed = true;
  connection.client.reset();
  connection.worker.reset();
  releaseBodyShare(connection);
  const auto share = perClient_.find(connection.address);
  if (share != perClient_.end() && --share->second.connections == 0) perClient_.erase(share);
}

ConnectionGate::ConnectionGate(GateLimits limits, std::uint64_t bodyLimitBytes, Backends backends)
    : loop_(std::make_unique<Loop>(limits, bodyLimitBytes, std::move(backends))) {}

ConnectionGate::~ConnectionGate() { stop(); }

std::optional<int> ConnectionGate::start(int port) {
  if (thread_.joinable()) return std::nullopt;
  const auto bound = loop_->listen(port);
  if (!bound) return std::nullopt;
  thread_ = std::thread([this] { loop_->run(); });
  return bound;
}

void ConnectionGate::stop() {
  if (!thread_.joinable()) return;
  loop_->stopping_ = true;
  loop_->wake();
  thread_.join();
}

}  // namespace school
