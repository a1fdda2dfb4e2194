#include "server/http/WorkerServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace school {

WorkerServer::~WorkerServer() { shutDown(); }

bool WorkerServer::bindToSocket(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ::unlink(text.c_str());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    ::close(fd);
    return false;
  }
  svr_sock_ = fd;  // cpp-httplib accepts from, and on stop() shuts down and closes, this socket
  return true;
}

bool WorkerServer::serve(const std::filesystem::path& path) {
  if (listener_.joinable() || !bindToSocket(path)) return false;
  listenerDone_ = false;
  listener_ = std::thread([this] {
    listen_after_bind();
    listenerDone_ = true;
  });
  // cpp-httplib ignores stop() until its loop runs: wait for it so a stop right away is not lost.
  while (!is_running() && !listenerDone_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return is_running();
}

void WorkerServer::shutDown() {
  stop();
  if (listener_.joinable()) listener_.join();
}

}  // namespace school
