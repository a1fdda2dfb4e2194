#include "server/http/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <utility>

#include "server/http/HeaderText.h"
#include "server/http/LibraryResponse.h"

namespace school {
namespace {

MHD_Result collectHeader(void* context, MHD_ValueKind, const char* name, const char* value) {
  static_cast<HttpRequest*>(context)->headers.emplace_back(name, value ? value : "");
  return MHD_YES;
}

std::string clientAddressOf(MHD_Connection* connection) {
  const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr || info->client_addr->sa_family != AF_INET) return {};
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(info->client_addr)->sin_addr, text, sizeof(text));
  return text;
}

}  // namespace

// One request from its first line to its end, as the library keeps it for the server.
struct HttpServer::Exchange {
  HttpRequest request;
  std::shared_ptr<HeldAnswer> answer;
  bool headersTaken = false;
};

struct HttpServer::Entry {
  static void* begin(void*, const char* target, MHD_Connection*) {
    auto* exchange = new HttpServer::Exchange;
    exchange->request.target = target ? target : "";
    return exchange;
  }

  static void end(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    auto* exchange = static_cast<HttpServer::Exchange*>(*context);
    if (!exchange) return;
    if (exchange->answer) exchange->answer->forget();
    delete exchange;
    *context = nullptr;
  }

  static MHD_Result take(void* context, MHD_Connection* connection, const char*, const char* method, const char*,
                         const char* upload, std::size_t* uploadSize, void** requestContext) {
    auto& server = *static_cast<HttpServer*>(context);
    auto* exchange = static_cast<HttpServer::Exchange*>(*requestContext);
    if (!exchange) return MHD_NO;
    if (!exchange->headersTaken) return server.takeHead(*exchange, connection, method) ? MHD_YES : MHD_NO;
    if (*uploadSize > 0) {
      exchange->request.body.append(upload, *uploadSize);
      *uploadSize = 0;
      return MHD_YES;
    }
    if (exchange->answer) {
      exchange->answer->queueGiven();
      return MHD_YES;
    }
    exchange->answer = std::make_shared<HeldAnswer>(connection, server.held_);
    server.handler_(exchange->request, HttpResponder(exchange->answer));
    exchange->answer->queueOrWait();
    return MHD_YES;
  }
};

bool HttpServer::takeHead(Exchange& exchange, MHD_Connection* connection, const char* method) {
  exchange.headersTaken = true;
  HttpRequest& request = exchange.request;
  request.method = method;
  request.client = clientAddressOf(connection);
  MHD_get_connection_values(connection, MHD_HEADER_KIND, collectHeader, &request);
  // Bodies are read whole before the handler sees them: their length must be known, and within the limit.
  if (hasToken(request.header("Transfer-Encoding"), "chunked")) return refuse(connection, 411);
  const std::string declared = request.header("Content-Length");
  if (declared.empty()) return true;
  const auto length = headerNumber(declared);
  if (!length || *length > limits_.bodyLimitBytes) return refuse(connection, 413);
  request.body.reserve(static_cast<std::size_t>(*length));
  return true;
}

bool HttpServer::refuse(MHD_Connection* connection, int status) {
  HttpResponse response = refusal_(status);
  response.closesConnection = true;  // the rest of the request is never read
  return queueResponse(connection, std::move(response));
}

void HttpServer::DaemonStop::operator()(MHD_Daemon* daemon) const { MHD_stop_daemon(daemon); }

HttpServer::HttpServer(HttpServerLimits limits, Handler handler, Refusal refusal)
    : limits_(limits), handler_(std::move(handler)), refusal_(std::move(refusal)) {}

HttpServer::~HttpServer() { stop(); }

std::optional<int> HttpServer::start(int port) {
  if (daemon_) return std::nullopt;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  daemon_.reset(MHD_start_daemon(
      MHD_USE_EPOLL | MHD_USE_INTERNAL_POLLING_THREAD | MHD_ALLOW_SUSPEND_RESUME, static_cast<std::uint16_t>(port),
      nullptr, nullptr, &Entry::take, this, MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
      MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(limits_.threads), MHD_OPTION_CONNECTION_LIMIT,
      static_cast<unsigned>(limits_.connections), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
      static_cast<unsigned>(limits_.connectionsPerClient), MHD_OPTION_CONNECTION_TIMEOUT, limits_.idleSeconds,
      MHD_OPTION_LISTEN_BACKLOG_SIZE, static_cast<unsigned>(SOMAXCONN), MHD_OPTION_URI_LOG_CALLBACK, &Entry::begin,
      this, MHD_OPTION_NOTIFY_COMPLETED, &Entry::end, this, MHD_OPTION_END));
  if (!daemon_) return std::nullopt;
  const auto* info = MHD_get_daemon_info(daemon_.get(), MHD_DAEMON_INFO_BIND_PORT);
  if (!info || info->port == 0) {
    daemon_.reset();
    return std::nullopt;
  }
  return info->port;
}

void HttpServer::stop() {
  if (!daemon_) return;
  held_.answerAll(refusal_(503));
  daemon_.reset();
}

}  // namespace school
