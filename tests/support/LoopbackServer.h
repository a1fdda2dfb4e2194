#pragma once

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// A request as the server received it, body included.
struct RecordedRequest {
  std::string method;
  std::string path;
  httplib::Params params;
  httplib::Headers headers;  // names compare without regard to case
  std::string body;

  std::string header(const std::string& name) const;  // empty when absent
};

// An HTTP server on 127.0.0.1 and a free port, serving from a background thread while it lives.
// Add routes, then start(); every request that reaches a route is recorded before its handler runs.
class LoopbackServer {
 public:
  LoopbackServer();
  // Serves HTTPS with the given PEM certificate and key.
  LoopbackServer(const std::string& certificateFile, const std::string& keyFile);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // `method` is "GET", "POST", "PUT", "DELETE", "PATCH" or "OPTIONS"; `pattern` as httplib takes it.
  LoopbackServer& route(const std::string& method, const std::string& pattern, httplib::Server::Handler handler);
  void start();
  void stop();

  int port() const { return port_; }
  std::string url(const std::string& path) const;  // "http://127.0.0.1:<port>" + path, or https
  std::vector<RecordedRequest> requests() const;

  // For what route() does not cover, such as content readers for large bodies.
  httplib::Server& server() { return *server_; }

 private:
  LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme);
  void record(const httplib::Request& request);

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace test_support
