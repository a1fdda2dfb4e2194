#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/http/ConnectionWatch.h"
#include "server/http/HeldAnswer.h"
#include "server/http/HttpAcceptor.h"
#include "server/http/HttpRefusal.h"
#include "server/http/HttpRequest.h"
#include "server/http/HttpResponder.h"
#include "server/http/HttpUpload.h"
#include "server/http/PacedWakeups.h"

struct MHD_Connection;
struct MHD_Daemon;

namespace school {

// What one server allows its clients. Tests shrink them.
struct HttpServerLimits {
  std::size_t threads = 4;
  std::size_t connections = 16 * 1024;  // open at once, over all clients
  ConnectionWatchLimits clients;        // each client's share, and how long a request may take to come
  unsigned answerSeconds = 60;          // for a client to take its answer
  // A request's line and headers, and its target alone: beyond either the request is refused in
  // the service's words (431, 414) before anything reads it.
  std::size_t headerLimitBytes = 16 * 1024;
  std::size_t targetLimitBytes = 8 * 1024;
  std::uint64_t bodyLimitBytes = 1024 * 1024;

  // A connection's buffer in the library, for its head and its answer's head: room for a head over
  // the limit to be read whole and refused in the service's words. A head that does not fit even
  // there, the library refuses itself. Up to 32 KiB the library takes the buffer from the heap;
  // above, it maps pages of its own, and unmapping them as each connection ends stalls every thread.
  // A new connection touches a page or two of it; one kept for a next request, all of it, as the
  // library zeroes the whole buffer after each answer.
  std::size_t libraryBufferBytes() const { return 2 * headerLimitBytes; }
};

// An HTTP/1.1 server on a loopback port: a few threads keep every connection, event-driven, read
// each request whole within the body limit and hand it to the handler. A connection carries one
// request after another; a held answer (HttpResponder), and a paced body between its parts, cost
// their connection, never a thread. A client over its share, or too slow with a request, is
// answered and let go (ConnectionWatch).
class HttpServer {
 public:
  // The request is the handler's until it returns; a handler that answers later keeps a copy of what it needs.
  using Handler = std::function<void(HttpRequest& request, HttpResponder responder)>;
  // The server's own refusals, in the service's words.
  using Refusal = std::function<HttpRefusal(HttpRefusal::Reason reason)>;

  HttpServer(HttpServerLimits limits, Handler handler, Refusal refusal);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Which requests' bodies are taken as they arrive; before start().
  void takeUploads(HttpUploads uploads) { uploads_ = std::move(uploads); }

  // Listens on 127.0.0.1 (port 0 picks a free one); answers the port.
  std::optional<int> start(int port);
  // Answers the held requests, closes every connection and waits for the threads.
  void stop();
  // "http://127.0.0.1:<port>" once started.
  const std::string& origin() const { return origin_; }

  // The request's way in, for the library's calls.
  struct Entry;

 private:
  struct Exchange;
  // The request's head has come: false when the connection is to end at once.
  bool takeHead(Exchange& exchange, MHD_Connection* connection, const char* method);
  bool refuse(Exchange& exchange, MHD_Connection* connection, HttpRefusal::Reason reason);
  // The request has been read: false when the watch answered it already (too slow).
  bool markRead(Exchange& exchange);
  bool answerClosing(Exchange& exchange, MHD_Connection* connection, HttpRefusal refusal);

  struct DaemonStop {
    void operator()(MHD_Daemon* daemon) const;
  };

  HttpServerLimits limits_;
  Handler handler_;
  Refusal refusal_;
  HttpUploads uploads_;
  std::string origin_;  // once listening
  HeldAnswers held_;
  std::unique_ptr<ConnectionWatch> watch_;  // outlives the library's connections
  std::unique_ptr<PacedWakeups> wakeups_;   // and so do these
  std::unique_ptr<MHD_Daemon, DaemonStop> daemon_;
  HttpAcceptor acceptor_;  // stopped first, so that no connection comes to a server going
};

}  // namespace school
