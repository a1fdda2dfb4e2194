#pragma once

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"
#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class HttpRouter;
class RequestLog;

// The API over HTTP: every POST under "/Mobilev4" and "/EaseMob" is handed whole to the router,
// on the server's thread that read it, and its answer goes back in the envelope, as JSON with HTTP 200 (the
// application takes any other HTTP status for a transport failure). The reply goes out as the route
// wrote it: the routes address their records' media fields themselves (MediaAddresses).
class ApiEndpoint {
 public:
  ApiEndpoint(const ApiRouter& router, const RequestLog& log);

  void install(HttpRouter& http) const;

 private:
  HttpResponse answer(const HttpRequest& request) const;
  ApiAnswer reply(const HttpRequest& request, const std::string& path) const;

  const ApiRouter& router_;
  const RequestLog& log_;
};

}  // namespace school
