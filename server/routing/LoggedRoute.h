#pragma once

#include <functional>

#include "server/http/HttpServer.h"

namespace school {

class RequestLog;

// What a host answers a request with, at once.
using HttpAnswer = std::function<HttpResponse(const HttpRequest& request)>;
// Gives a request's answer, once, from any thread.
using HttpReply = std::function<void(HttpResponse response)>;
// Answers a request through `reply`, at once or later (a held poll, work done off the server's threads).
using HttpHeldAnswer = std::function<void(const HttpRequest& request, HttpReply reply)>;

// Routes that log their request (method, path with escapes decoded, status) as it is answered.
HttpServer::Handler loggedRoute(const RequestLog& log, HttpAnswer answer);
HttpServer::Handler loggedHeldRoute(const RequestLog& log, HttpHeldAnswer answer);

}  // namespace school
