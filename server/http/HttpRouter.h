#pragma once

#include <regex>
#include <string>
#include <vector>

#include "server/http/HttpServer.h"

namespace school {

// The routes of one server: the first row whose method is the request's and whose pattern (a
// regular expression, see literalPattern) matches its whole path, escapes decoded, answers it;
// its captures go in the request's matches. Nothing matches: `unrouted` answers.
class HttpRouter {
 public:
  explicit HttpRouter(HttpServer::Handler unrouted) : unrouted_(std::move(unrouted)) {}

  void add(std::string method, const std::string& pattern, HttpServer::Handler handler);
  void dispatch(HttpRequest& request, HttpResponder responder) const;

 private:
  struct Route {
    std::string method;
    std::regex pattern;
    HttpServer::Handler handler;
  };

  HttpServer::Handler unrouted_;
  std::vector<Route> routes_;
};

}  // namespace school
