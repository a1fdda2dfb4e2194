/*
 * Wraps a route's answer so that each request is logged once, when its response is handed back.
 * The immediate form is built on the held one. The held form notes the start time and wraps the
 * reply with the logging.
 */
#include "server/routing/LoggedRoute.h"

#include <chrono>

#include "server/routing/RequestLog.h"

namespace school {

HttpServer::Handler loggedRoute(const RequestLog& log, HttpAnswer answer) {
  return loggedHeldRoute(log, [answer = std::move(answer)](const HttpRequest& request, const HttpReply& reply) {
    reply(answer(request));
  });
}

HttpServer::Handler loggedHeldRoute(const RequestLog& log, HttpHeldAnswer answer) {
  return [&log, answer = std::move(answer)](HttpRequest& request, HttpResponder responder) {
    const auto started = std::chrono::steady_clock::now();
    // The method, first match and start time are captured by value, so the reply may run after the
    // handler returns. The log is captured by reference, so the RequestLog must outlive every
    // handler and pending reply.
    answer(request, [&log, method = request.method, path = request.matches.at(0), started,
                     responder = std::move(responder)](HttpResponse response) {
      log.record(method, path, response.status, started);
      responder.answer(std::move(response));
    });
  };
}

}  // namespace school
