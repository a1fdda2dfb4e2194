#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/foundation/Clock.h"

namespace school {
class Relay;
class SchoolService;
}  // namespace school

namespace relay_test {

// A school service with the messaging relay on a free loopback port that stays its own while it
// restarts, over a small school of its own: the messaging users "ann", "bob", "cat", "dan" and "eve" (password
// "pw-<name>"), the group "g1" of ann (its owner), bob and cat, and "g2" of dan alone. Polls are held `pollSeconds`.
class RelayServer {
 public:
  static constexpr const char* appKey = "pomaru#kindergarten";

  explicit RelayServer(double pollSeconds = 2);
  ~RelayServer();
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  // Stops serving; the data folder stays, and the port stays reserved (connections to it are
  // refused) so that no other process on the machine takes it before `restart`.
  void stop();
  // Serves the same data again on the same port.
  void restart();

  int port() const { return port_; }
  std::string relayUrl() const;
  school::Relay& relay();
  kit::ManualClock& clock() { return *clock_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  std::vector<std::string> logLines() const;
  // Reads the demo messages of `seedFolder` and sends them with this server's origin, as a first
  // start does; false when they do not read.
  bool sendDemoMessages(const std::filesystem::path& seedFolder);

  static std::string passwordOf(const std::string& userName) { return "pw-" + userName; }

 private:
  // Serves on the reserved `port_`.
  void start();
  void reservePort();
  void holdPort();
  void releasePort();

  const double pollSeconds_;
  const std::filesystem::path folder_;
  const std::filesystem::path dataFolder_;
  const std::shared_ptr<kit::ManualClock> clock_;
  mutable std::mutex logMutex_;
  std::vector<std::string> logLines_;
  std::unique_ptr<school::SchoolService> service_;
  int port_ = 0;
  // A socket bound to the port but not listening, held while the service is stopped.
  int portHold_ = -1;
};

}  // namespace relay_test
