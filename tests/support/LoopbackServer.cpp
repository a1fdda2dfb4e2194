/*
 * Runs an httplib server, plain or TLS, on a loopback port in a background thread, and records
 * each routed request under a mutex so the test thread can read the record while handlers keep
 * running. Routes are added first. start() binds the socket, spawns the listening thread and waits
 * until it runs. stop() and the destructor stop the server and join that thread. url() combines
 * the scheme chosen at construction with the port start() bound.
 */
#include "tests/support/LoopbackServer.h"

#include <chrono>
#include <stdexcept>

namespace test_support {

// A missing header and a header sent with an empty value both come back as the empty string.
std::string RecordedRequest::header(const std::string& name) const {
  const auto field = headers.find(name);
  return field == headers.end() ? std::string() : field->second;
}

LoopbackServer::LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>(), "http") {}

LoopbackServer::LoopbackServer(const std::string& certificateFile, const std::string& keyFile)
    : LoopbackServer(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str()), "https") {
  // is_valid() is false when the certificate or key could not be loaded, so a bad file fails at
  // construction.
  if (!server_->is_valid()) throw std::runtime_error("cannot load the certificate " + certificateFile);
}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme)
    : server_(std::move(server)), scheme_(std::move(scheme)) {
  // One exchange per connection: an idle kept-alive connection would hold stop() for seconds.
  server_->set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() { stop(); }

LoopbackServer& LoopbackServer::route(const std::string& method, const std::string& pattern,
                                      httplib::Server::Handler handler) {
  // The wrapper captures `this` and owns the moved handler, so the request is recorded before the
  // handler writes its response. Requests that match no route never reach a wrapper and are not
  // recorded.
  auto recording = [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
    record(request);
    handler(request, response);
  };
  if (method == "GET") {
    server_->Get(pattern, recording);
  } else if (method == "POST") {
    server_->Post(pattern, recording);
  } else if (method == "PUT") {
    server_->Put(pattern, recording);
  } else if (method == "DELETE") {
    server_->Delete(pattern, recording);
  } else if (method == "PATCH") {
    server_->Patch(pattern, recording);
  } else if (method == "OPTIONS") {
    server_->Options(pattern, recording);
  } else {
    // Any other name, lower-case ones included, throws rather than adding no route.
    throw std::invalid_argument("no route for method " + method);
  }
  return *this;
}

void LoopbackServer::start() {
  // Binds a free port chosen by the system and returns it, or a value of zero or less on failure.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  // listen_after_bind blocks until stop(), so it runs on its own thread, which uses this object
  // for as long as it runs.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Connections already queue on the bound socket; waiting only makes stop() reliable.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Polls once a millisecond for up to five seconds. On timeout the thread is left joinable, and
  // the destructor's stop() joins it.
  while (!server_->is_running()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the loopback server did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void LoopbackServer::stop() {
  // Returns at once when start() never ran or the thread was already joined, so a second call, or
  // the destructor's call after an explicit stop(), does nothing.
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy taken under the lock.
std::vector<RecordedRequest> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackServer::record(const httplib::Request& request) {
  std::lock_guard lock(mutex_);
  // Only routes added through route() reach this. Handlers added directly on server() are not
  // recorded here.
  requests_.push_back(RecordedRequest{request.method, request.path, request.params, request.headers, request.body});
}

}  // namespace test_support
