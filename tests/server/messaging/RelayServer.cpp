#include "tests/server/messaging/RelayServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include "kit/foundation/Uuid.h"
#include "kit/foundation/Value.h"
#include "server/SchoolService.h"
#include "server/SchoolSettings.h"
#include "server/relay/DemoMessages.h"

namespace relay_test {
namespace {

std::filesystem::path freshFolder() {
  auto folder = std::filesystem::temp_directory_path() / ("pomaru-relay-" + kit::Uuid().uuidString());
  std::filesystem::create_directories(folder);
  return folder;
}

kit::Value seed() {
  kit::Value accounts = kit::Value::array();
  int id = 1;
  for (const char* name : {"ann", "bob", "cat", "dan", "eve"}) {
    accounts.push_back({{"id", id},
                        {"account", "1390000000" + std::to_string(id)},
                        {"password_hash", "not-used-here"},
                        {"nickname", name},
                        {"easemob_username", name},
                        {"easemob_password", RelayServer::passwordOf(name)},
                        {"kindergarten_id", 1},
                        {"class_id", 1}});
    ++id;
  }
  return {{"kindergartens", {{{"id", 1}, {"name", "K"}}}},
          {"classes", {{{"id", 1}, {"kindergarten_id", 1}, {"name", "C"}}}},
          {"accounts", accounts},
          {"chat_groups",
           {{{"group_id", "g1"}, {"kindergarten_id", 1}, {"name", "Class one"}},
            {{"group_id", "g2"}, {"kindergarten_id", 1}, {"name", "Dan alone"}}}},
          {"group_members",
           {{{"group_id", "g1"}, {"account_id", 1}, {"categ", "owner"}},
            {{"group_id", "g1"}, {"account_id", 2}, {"categ", "member"}},
            {{"group_id", "g1"}, {"account_id", 3}, {"categ", "member"}},
            {{"group_id", "g2"}, {"account_id", 4}, {"categ", "owner"}}}}};
}

school::SchoolSettings settingsWithPoll(double pollSeconds) {
  const char* resources = std::getenv("POMARU_RESOURCES");
  auto settings = school::SchoolSettings::fromFile(std::string(resources ? resources : "resources") + "/config.json");
  if (!settings) throw std::runtime_error("no relay in the settings: " + settings.error().description);
  if (!settings->relay) throw std::runtime_error("no relay in the settings");
  settings->relay->pollSeconds = pollSeconds;
  settings->relay->appKey = RelayServer::appKey;
  // The camera cloud would come back on its fixed port, which the tests beside this one share.
  settings->cameraCloudPort.reset();
  return *settings;
}

// A socket bound to the loopback port and not listening, or -1.
int bindLoopback(int port, bool reuseAddress) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  const int yes = 1;
  if (reuseAddress) ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(socket);
    return -1;
  }
  return socket;
}

}  // namespace

RelayServer::RelayServer(double pollSeconds)
    : pollSeconds_(pollSeconds),
      folder_(freshFolder()),
      dataFolder_(folder_ / "data"),
      clock_(std::make_shared<kit::ManualClock>()) {
  std::ofstream(folder_ / "seed.json") << seed().dump();
  reservePort();
  start();
  releasePort();
}

RelayServer::~RelayServer() {
  service_.reset();
  releasePort();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void RelayServer::stop() {
  service_.reset();
  holdPort();
}

void RelayServer::restart() {
  service_.reset();
  holdPort();
  start();
  releasePort();
}

// Tests run side by side, and the relay must come back on its own port. A port below the
// kernel's ephemeral range is never handed out for another process's port 0 or outgoing
// connection, and the hold keeps it from the other relays while this one is down. Both sockets
// ask for address reuse, so the service's listener binds beside the hold, let go only then.
void RelayServer::reservePort() {
  constexpr int kLowest = 20000;
  constexpr int kEphemeralStart = 32768;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> ports(kLowest, kEphemeralStart - 1);
  for (int attempt = 0; attempt < 100 && portHold_ < 0; ++attempt) {
    port_ = ports(random);
    // Without address reuse the bind fails while anything at all, another hold too, has the port.
    const int probe = bindLoopback(port_, false);
    if (probe < 0) continue;
    ::close(probe);
    holdPort();
  }
  if (portHold_ < 0) throw std::runtime_error("no free port for the relay");
}

void RelayServer::holdPort() {
  if (portHold_ < 0) portHold_ = bindLoopback(port_, true);
}

void RelayServer::releasePort() {
  if (portHold_ < 0) return;
  ::close(portHold_);
  portHold_ = -1;
}

std::string RelayServer::relayUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/im"; }

std::vector<std::string> RelayServer::logLines() const {
  std::lock_guard lock(logMutex_);
  return logLines_;
}

school::Relay& RelayServer::relay() { return *service_->relay(); }

bool RelayServer::sendDemoMessages(const std::filesystem::path& seedFolder) {
  const auto demo = school::DemoMessages::read(seedFolder, {});
  if (!demo) return false;
  demo->send(relay(), "http://127.0.0.1:" + std::to_string(port_));
  return true;
}

void RelayServer::start() {
  school::SchoolService::Options options;
  options.settings = settingsWithPoll(pollSeconds_);
  options.dataFolder = dataFolder_;
  options.seedFile = folder_ / "seed.json";
  options.clock = clock_;
  options.log = [this](const std::string& line) {
    std::lock_guard lock(logMutex_);
    logLines_.push_back(line);
  };
  auto created = school::SchoolService::create(std::move(options));
  if (!created) throw std::runtime_error(created.error().description);
  service_ = std::move(created).value();
  if (!service_->start(port_)) throw std::runtime_error("cannot listen on port " + std::to_string(port_));
}

}  // namespace relay_test
