/*
 * Opens many non-blocking loopback connections from one thread, sends the same POST on each and
 * reads its answer, all through one epoll set, until every connection has ended or the deadline
 * passes. Each epoll entry points at its connection's slot, so an event leads straight back to
 * that connection's send offset and received bytes. advance sends what remains, drops write
 * interest once the request is out, and reads until wholeAnswerStatus finds the answer framed by
 * its Content-Length. A 200 answer counts as answered with its latency; anything else, and
 * whatever is still open at the deadline, counts as failed.
 */
#include "bench/server/ConnectionBurst.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/Descriptor.h"

namespace bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct BurstConnection {
  school::Descriptor socket;
  SteadyClock::time_point connectedFrom;
  std::size_t sent = 0;
  std::string received;
};

enum class Progress { pending, answered, failed };

std::string postRequest(const LoadRequest& request) {
  return "POST " + request.path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(request.port) +
         "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(request.body.size()) + "\r\n\r\n" + request.body;
}

// The status of the answer in `received` once it is whole (its head gives its length); nothing
// while it is still coming.
std::optional<int> wholeAnswerStatus(std::string_view received) {
  constexpr std::string_view kHeadEnd = "\r\n\r\n";
  constexpr std::string_view kLengthHeader = "\r\ncontent-length:";
  const auto headEnd = received.find(kHeadEnd);
  // Fewer than 12 bytes before the blank line cannot hold the status code, which is read from
  // bytes 9 to 11.
  if (headEnd == std::string_view::npos || headEnd < 12) return std::nullopt;
  std::string head(received.substr(0, headEnd + 2));
  // Lowercased so the header name matches in any case; the leading CRLF in the searched name keeps
  // the match to the start of a header line.
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto lengthAt = head.find(kLengthHeader);
  // Returning 0 rather than nothing ends the wait: the caller counts it as failed instead of
  // holding it to the deadline.
  if (lengthAt == std::string::npos) return 0;  // not an answer this client can frame
  auto digits = std::string_view(head).substr(lengthAt + kLengthHeader.size());
  digits.remove_prefix(std::min(digits.find_first_not_of(' '), digits.size()));
  std::size_t length = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), length);
  // A malformed length leaves 0, so only the head need have come. For example a head ending at
  // offset 76 with content-length 33 needs 76 + 4 + 33 = 113 bytes received.
  if (received.size() < headEnd + kHeadEnd.size() + length) return std::nullopt;
  int status = 0;
  std::from_chars(received.data() + 9, received.data() + 12, status);  // "HTTP/1.1 200"
  return status;
}

// Sends what is left of the request and reads what has come of the answer.
Progress advance(BurstConnection& connection, std::uint32_t events, const std::string& request, int poller) {
  if (events & EPOLLERR) return Progress::failed;
  // EPOLLOUT on a non-blocking connect means the connect has finished; a send that the socket
  // buffer took only part of resumes from sent on the next EPOLLOUT.
  if (connection.sent < request.size() && (events & EPOLLOUT)) {
    const ssize_t count = ::send(connection.socket.get(), request.data() + connection.sent,
                                 request.size() - connection.sent, MSG_NOSIGNAL);
    // EAGAIN or EINTR leave the rest of the request to a later EPOLLOUT.
    if (count < 0 && errno != EAGAIN && errno != EINTR) return Progress::failed;
    if (count > 0) connection.sent += static_cast<std::size_t>(count);
    // Once every byte is out, write interest is dropped so an always-writable socket does not wake
    // epoll_wait over and over.
    if (connection.sent == request.size()) {
      epoll_event readOnly{EPOLLIN, {}};
      readOnly.data.ptr = &connection;
      ::epoll_ctl(poller, EPOLL_CTL_MOD, connection.socket.get(), &readOnly);
    }
  }
  // EPOLLHUP is read as well, so a peer that closed is seen through recv returning 0.
  if (!(events & (EPOLLIN | EPOLLHUP))) return Progress::pending;
  char buffer[16 * 1024];
  // Drains all that has arrived, so the framing check sees every byte received so far.
  while (true) {
    const ssize_t count = ::recv(connection.socket.get(), buffer, sizeof(buffer), 0);
    if (count > 0) {
      connection.received.append(buffer, static_cast<std::size_t>(count));
      continue;
    }
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) break;
    return Progress::failed;  // closed (or broken) before the answer was whole
  }
  const auto status = wholeAnswerStatus(connection.received);
  if (!status) return Progress::pending;
  return *status == 200 ? Progress::answered : Progress::failed;
}

double millisecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

}  // namespace

LoadFigures burstOfConnections(const LoadRequest& request, int clients, std::chrono::milliseconds deadline) {
  LoadFigures figures;
  const std::string bytes = postRequest(request);
  const school::Descriptor poller(::epoll_create1(EPOLL_CLOEXEC));
  // Sized once: each epoll entry holds a pointer into this vector, so it must not grow after
  // sockets are added.
  std::vector<BurstConnection> connections(static_cast<std::size_t>(clients));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(request.port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

  const auto start = SteadyClock::now();
  int pending = 0;
  for (auto& connection : connections) {
    connection.socket = school::Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const int yes = 1;
    ::setsockopt(connection.socket.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    connection.connectedFrom = SteadyClock::now();
    // On loopback a non-blocking connect may finish at once or report EINPROGRESS; both go on to
    // the poller, and a failed socket() is caught by the first test.
    const bool connecting =
        connection.socket &&
        (::connect(connection.socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 ||
         errno == EINPROGRESS);
    // Both directions are watched: EPOLLOUT tells when the connect completes and the request can
    // go.
    epoll_event interest{EPOLLIN | EPOLLOUT, {}};
    interest.data.ptr = &connection;
    if (!connecting || ::epoll_ctl(poller.get(), EPOLL_CTL_ADD, connection.socket.get(), &interest) != 0) {
      ++figures.failed;
      // Closed at once; it never entered the poller, so pending counts only sockets that did.
      connection.socket.reset();
      continue;
    }
    ++pending;
  }

  const auto stopAt = start + deadline;
  std::vector<epoll_event> ready(connections.size());
  while (pending > 0 && SteadyClock::now() < stopAt) {
    // Rounded up so a remainder under a millisecond still waits 1 ms instead of 0, which would
    // spin.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(stopAt - SteadyClock::now()).count();
    // An interrupted wait returns -1, no events are handled, and the loop runs again.
    const int count = ::epoll_wait(poller.get(), ready.data(), static_cast<int>(ready.size()), static_cast<int>(wait));
    for (int i = 0; i < count; ++i) {
      auto& connection = *static_cast<BurstConnection*>(ready[static_cast<std::size_t>(i)].data.ptr);
      if (!connection.socket) continue;
      const Progress progress = advance(connection, ready[static_cast<std::size_t>(i)].events, bytes, poller.get());
      if (progress == Progress::pending) continue;
      if (progress == Progress::answered) {
        ++figures.answered;
        figures.latenciesMs.push_back(millisecondsSince(connection.connectedFrom));
      } else {
        ++figures.failed;
      }
      // Closing the socket also takes it out of the epoll set, so it reports nothing more.
      connection.socket.reset();
      --pending;
    }
  }
  // Connections still open at the deadline count as failed: 100 clients with 90 answered and 4
  // failed leave 6 pending, giving 10 failed.
  figures.failed += pending;
  // Seconds span the whole burst, connects included, up to the last event or the deadline.
  figures.seconds = millisecondsSince(start) / 1000;
  return figures;
}

}  // namespace bench
