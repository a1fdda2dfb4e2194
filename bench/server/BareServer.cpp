/*
 * Runs a cpp-httplib server on a background thread that answers any POST with a fixed JSON body;
 * construction waits until it is running, and destruction stops it before joining the thread.
 */
#include "bench/server/BareServer.h"

#include <chrono>

namespace bench {

BareServer::BareServer() {
  server_.set_keep_alive_max_count(1000);
  server_.set_tcp_nodelay(true);
  server_.Post(".*", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"state":200,"msg":"","data":{}})", "application/json");
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

BareServer::~BareServer() {
  server_.stop();
  thread_.join();
}

}  // namespace bench
