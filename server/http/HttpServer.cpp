#include "server/http/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "server/http/LibraryResponse.h"
#include "server/http/RequestFraming.h"
#include "server/http/WholeHeaders.h"

namespace school {
namespace {

std::string clientAddressOf(MHD_Connection* connection) {
  const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr || info->client_addr->sa_family != AF_INET) return {};
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(info->client_addr)->sin_addr, text, sizeof(text));
  return text;
}

// The request line and headers, as the library read them.
std::size_t headSizeOf(MHD_Connection* connection) {
  const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
  return info ? info->header_size : 0;
}

ConnectionWatch::Connection* watchedOf(MHD_Connection* connection) {
  const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<ConnectionWatch::Connection*>(info->socket_context) : nullptr;
}

}  // namespace

// One request from its first line to its end, as the library keeps it for the server.
struct HttpServer::Exchange {
  // Out of line, so that a held request gives up all of it once its handler has returned.
  std::unique_ptr<HttpRequest> request = std::make_unique<HttpRequest>();
  ConnectionWatch::Connection* watched = nullptr;  // its connection, as the watch keeps it
  std::shared_ptr<HeldAnswer> answer;
  std::unique_ptr<HttpUpload> upload;
  // The upload's refusal on its way: the rest of the body is read and dropped, as the library
  // answers only a request read whole, and closing on unread bytes could lose the answer. Rare,
  // so out of line: a held request keeps its exchange.
  std::unique_ptr<HttpRefusal> refusal;
  bool headersTaken = false;
};

struct HttpServer::Entry {
  static void notify(void* context, MHD_Connection* connection, void** socketContext,
                     MHD_ConnectionNotificationCode code) {
    ConnectionWatch& watch = *static_cast<HttpServer*>(context)->watch_;
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      *socketContext = info ? watch.adopt(info->connect_fd) : nullptr;
    } else if (*socketContext) {
      watch.closed(static_cast<ConnectionWatch::Connection*>(*socketContext));
      *socketContext = nullptr;
    }
  }

  static void* begin(void* context, const char* target, MHD_Connection* connection) {
    auto* exchange = new HttpServer::Exchange;
    exchange->request->target = target ? target : "";
    exchange->watched = watchedOf(connection);
    if (exchange->watched) static_cast<HttpServer*>(context)->watch_->requestBegan(*exchange->watched);
    return exchange;
  }

  static void end(void* context, MHD_Connection*, void** requestContext, MHD_RequestTerminationCode) {
    auto* exchange = static_cast<HttpServer::Exchange*>(*requestContext);
    if (!exchange) return;
    if (exchange->watched) static_cast<HttpServer*>(context)->watch_->requestEnded(*exchange->watched);
    if (exchange->answer) exchange->answer->forget();
    delete exchange;
    *requestContext = nullptr;
  }

  static MHD_Result take(void* context, MHD_Connection* connection, const char*, const char* method, const char*,
                         const char* upload, std::size_t* uploadSize, void** requestContext) {
    auto& server = *static_cast<HttpServer*>(context);
    auto* exchange = static_cast<HttpServer::Exchange*>(*requestContext);
    if (!exchange) return MHD_NO;
    if (!exchange->headersTaken) return server.takeHead(*exchange, connection, method) ? MHD_YES : MHD_NO;
    if (*uploadSize > 0) {
      const std::string_view part(upload, *uploadSize);
      *uploadSize = 0;
      if (!exchange->upload) {
        exchange->request->body.append(part);
      } else if (!exchange->refusal) {
        if (auto taken = exchange->upload->take(part); !taken)
          exchange->refusal = std::make_unique<HttpRefusal>(std::move(taken).error());
      }
      return MHD_YES;
    }
    if (exchange->refusal) {
      return server.answerClosing(*exchange, connection, std::move(*exchange->refusal)) ? MHD_YES : MHD_NO;
    }
    if (exchange->answer) {
      exchange->answer->queueGiven(*server.wakeups_);
      return MHD_YES;
    }
    if (!server.markRead(*exchange)) return MHD_NO;
    if (exchange->upload)
      return queueResponse(connection, exchange->upload->finish(), *server.wakeups_) ? MHD_YES : MHD_NO;
    exchange->answer = std::make_shared<HeldAnswer>(connection, server.held_);
    server.handler_(*exchange->request, HttpResponder(exchange->answer));
    // A held answer keeps only what its handler took: a long poll costs no request's head.
    exchange->request.reset();
    if (exchange->watched) server.watch_->bodyDropped(*exchange->watched);
    exchange->answer->queueOrWait(*server.wakeups_);
    return MHD_YES;
  }
};

bool HttpServer::takeHead(Exchange& exchange, MHD_Connection* connection, const char* method) {
  exchange.headersTaken = true;
  if (exchange.watched && !watch_->headRead(*exchange.watched)) return false;
  HttpRequest& request = *exchange.request;
  request.method = method;
  request.origin = origin_;
  // Refused before anything reads them: no route or handler ever sees a head over the limits.
  if (request.target.size() > limits_.targetLimitBytes) {
    return refuse(exchange, connection, HttpRefusal::Reason::targetTooLong);
  }
  if (headSizeOf(connection) > limits_.headerLimitBytes) {
    return refuse(exchange, connection, HttpRefusal::Reason::headTooLarge);
  }
  request.client = exchange.watched ? watch_->clientOf(*exchange.watched) : clientAddressOf(connection);
  request.headers = wholeHeadersOf(connection, method);
  const auto length = declaredBodyLength(request, limits_.bodyLimitBytes);
  if (!length) return refuse(exchange, connection, length.error());
  if (auto streamed = uploads_ ? uploads_(request) : std::nullopt) {
    if (!*streamed) return answerClosing(exchange, connection, std::move(*streamed).error());
    exchange.upload = std::move(*streamed).value();
    return true;
  }
  // A body held whole counts against its client's share until its handler has run.
  if (*length > 0 && exchange.watched && !watch_->holdBody(*exchange.watched, *length)) {
    return refuse(exchange, connection, HttpRefusal::Reason::uploadsOverShare);
  }
  request.body.reserve(static_cast<std::size_t>(*length));
  return true;
}

bool HttpServer::refuse(Exchange& exchange, MHD_Connection* connection, HttpRefusal::Reason reason) {
  return answerClosing(exchange, connection, refusal_(reason));
}

bool HttpServer::markRead(Exchange& exchange) {
  // From here the library writes on the connection, so the watch must not.
  return !exchange.watched || watch_->requestRead(*exchange.watched);
}

bool HttpServer::answerClosing(Exchange& exchange, MHD_Connection* connection, HttpRefusal refusal) {
  if (!markRead(exchange)) return false;
  HttpResponse response = std::move(refusal).response();
  response.closesConnection = true;  // the rest of the request is never read
  return queueResponse(connection, std::move(response), *wakeups_);
}

void HttpServer::DaemonStop::operator()(MHD_Daemon* daemon) const { MHD_stop_daemon(daemon); }

HttpServer::HttpServer(HttpServerLimits limits, Handler handler, Refusal refusal)
    : limits_(limits), handler_(std::move(handler)), refusal_(std::move(refusal)) {}

HttpServer::~HttpServer() { stop(); }

std::optional<int> HttpServer::start(int port) {
  if (daemon_) return std::nullopt;
  watch_ = std::make_unique<ConnectionWatch>(
      limits_.clients, [this](HttpRefusal::Reason reason) { return closingAnswerBytes(refusal_(reason).response()); });
  wakeups_ = std::make_unique<PacedWakeups>();
  // The acceptor takes the connections, one thread in their order, and hands them to the library.
  daemon_.reset(MHD_start_daemon(
      MHD_USE_EPOLL | MHD_USE_INTERNAL_POLLING_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_NO_LISTEN_SOCKET, 0, nullptr,
      nullptr, &Entry::take, this, MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(limits_.threads),
      MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(limits_.connections), MHD_OPTION_CONNECTION_TIMEOUT,
      limits_.answerSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits_.libraryBufferBytes(),
      MHD_OPTION_NOTIFY_CONNECTION, &Entry::notify, this, MHD_OPTION_URI_LOG_CALLBACK, &Entry::begin, this,
      MHD_OPTION_NOTIFY_COMPLETED, &Entry::end, this, MHD_OPTION_END));
  const auto bound = daemon_ ? acceptor_.listen(port) : std::nullopt;
  if (!bound) {
    daemon_.reset();
    return std::nullopt;
  }
  origin_ = "http://127.0.0.1:" + std::to_string(*bound);
  acceptor_.start([this](int fd, const sockaddr_in& address, const std::string& client) {
    ConnectionWatch::Connection* connection = watch_->admit(fd, client);
    if (!connection) {
      ::close(fd);
      return;
    }
    // On failure the library has closed the socket.
    if (MHD_add_connection(daemon_.get(), fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != MHD_YES)
      watch_->closed(connection);
  });
  return bound;
}

void HttpServer::stop() {
  if (!daemon_) return;
  acceptor_.stop();
  held_.answerAll(refusal_(HttpRefusal::Reason::stopping).response());
  wakeups_->stop();
  daemon_.reset();
  wakeups_.reset();
  watch_.reset();
}

}  // namespace school
