/*
 * Starts an HttpServer with the given thread count on port 0 whose handler answers every request
 * with one fixed JSON envelope, and whose refusals carry their refusal's status with a plain body.
 */
#include "bench/server/LayerServer.h"

#include <stdexcept>

namespace bench {

LayerServer::LayerServer(std::size_t threads) {
  school::HttpServerLimits limits;
  limits.threads = threads;
  server_ = std::make_unique<school::HttpServer>(
      limits,
      [](school::HttpRequest&, school::HttpResponder responder) {
        responder.answer(school::HttpResponse::text(200, "application/json", R"({"state":200,"msg":"","data":{}})"));
      },
      [](school::HttpRefusal::Reason refusal) {
        return school::HttpRefusal::text(school::statusOf(refusal), "text/plain", "refused");
      });
  const auto port = server_->start(0);
  // Throws rather than leave port_ at 0 when start gave no port.
  if (!port) throw std::runtime_error("the HTTP layer did not start");
  port_ = *port;
}

LayerServer::~LayerServer() { server_->stop(); }

}  // namespace bench
