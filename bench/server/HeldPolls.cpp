#include "bench/server/HeldPolls.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

namespace bench {

HeldPolls::HeldPolls(int port, const std::string& target, const std::string& token, int count) {
  const std::string request =
      "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\n\r\n";
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connections_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    school::Descriptor connection(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connection || ::connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::send(connection.get(), request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size())) {
      break;
    }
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
