#include "bench/server/HeldPolls.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <string>

namespace bench {
namespace {

sockaddr_in loopback(const std::string& address, int port) {
  sockaddr_in socketAddress{};
  socketAddress.sin_family = AF_INET;
  socketAddress.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr);
  return socketAddress;
}

bool sendWhole(int connection, const std::string& request) {
  return ::send(connection, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
}

enum class AnswerEnd { failed, connectionKept, connectionClosed };

// Reads one answer whole, its head and the body its Content-Length names.
AnswerEnd readAnswer(int connection) {
  std::string answer;
  char buffer[4096];
  for (;;) {
    const auto headEnd = answer.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      const auto length = answer.find("Content-Length: ");
      const std::size_t bodyBytes = length < headEnd ? std::stoul(answer.substr(length + 16)) : 0;
      if (answer.size() >= headEnd + 4 + bodyBytes) {
        const bool closes = answer.find("\r\nConnection: close\r\n") < headEnd;
        return closes ? AnswerEnd::connectionClosed : AnswerEnd::connectionKept;
      }
    }
    const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
    if (received <= 0) return AnswerEnd::failed;
    answer.append(buffer, static_cast<std::size_t>(received));
  }
}

// A connection from `source` to `service`; none when it cannot be made.
school::Descriptor connectedFrom(const sockaddr_in& source, const sockaddr_in& service) {
  school::Descriptor connection(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!connection) return connection;
  // The port is chosen at connect, per destination, so that thousands fit on one source address.
  const int yes = 1;
  ::setsockopt(connection.get(), IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
  // A service that takes no more connections fails the connect instead of holding it for minutes.
  const timeval limit{1, 0};
  ::setsockopt(connection.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  if (::bind(connection.get(), reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
      ::connect(connection.get(), reinterpret_cast<const sockaddr*>(&service), sizeof service) != 0) {
    return school::Descriptor();
  }
  return connection;
}

// The requests sent from `source` to `service`, each answered but the last, as a client that keeps
// its connections sends them: on one connection, and on a new one after an answer that closes it.
// The connection that carries the last; none when one cannot be made or an answer does not come.
school::Descriptor sentFrom(const sockaddr_in& source, const sockaddr_in& service,
                            const std::vector<std::string>& requests) {
  school::Descriptor connection;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (!connection) connection = connectedFrom(source, service);
    if (!connection || !sendWhole(connection.get(), requests[i])) return school::Descriptor();
    if (i + 1 == requests.size()) break;
    const AnswerEnd end = readAnswer(connection.get());
    if (end == AnswerEnd::failed) return school::Descriptor();
    if (end == AnswerEnd::connectionClosed) connection = school::Descriptor();
  }
  return connection;
}

}  // namespace

HeldPolls::HeldPolls(int port, const std::string& target, const std::string& token, int count,
                     const std::vector<std::string>& sourceAddresses, const std::string& answeredTarget) {
  const auto request = [&token](const std::string& polled) {
    return "GET " + polled + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\n\r\n";
  };
  std::vector<std::string> requests;
  if (!answeredTarget.empty()) requests.push_back(request(answeredTarget));
  requests.push_back(request(target));
  const sockaddr_in service = loopback("127.0.0.1", port);
  std::vector<sockaddr_in> sources;
  for (const auto& address : sourceAddresses) sources.push_back(loopback(address, 0));
  connections_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto connection = sentFrom(sources[static_cast<std::size_t>(i) % sources.size()], service, requests);
    if (!connection) break;
    connections_.push_back(std::move(connection));
  }
}

int HeldPolls::answered() const {
  std::vector<pollfd> watched;
  watched.reserve(connections_.size());
  for (const auto& connection : connections_) watched.push_back({connection.get(), POLLIN, 0});
  ::poll(watched.data(), watched.size(), 0);
  return static_cast<int>(
      std::count_if(watched.begin(), watched.end(), [](const pollfd& entry) { return entry.revents != 0; }));
}

}  // namespace bench
