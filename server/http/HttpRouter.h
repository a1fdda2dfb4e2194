#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/http/HttpServer.h"
#include "server/routing/HttpPattern.h"

namespace school {

// The routes of one server: the first row whose method is the request's and whose pattern
// (HttpPattern) matches its whole path, escapes decoded, answers it; the path and then the
// pattern's captures go in the request's matches. Nothing matches: `unrouted` answers. Upload
// rows take a request's body as it arrives instead (HttpUpload); the server asks them through uploads().
class HttpRouter {
 public:
  explicit HttpRouter(HttpServer::Handler unrouted) : unrouted_(std::move(unrouted)) {}

  void add(std::string method, std::string_view pattern, HttpServer::Handler handler);
  void addUpload(std::string method, std::string_view pattern, HttpUploads upload);

  void dispatch(HttpRequest& request, HttpResponder responder) const;
  // The upload rows, as HttpServer::takeUploads wants them; valid while the router lives.
  HttpUploads uploads() const;

 private:
  template <class Action>
  struct Route {
    std::string method;
    HttpPattern pattern;
    Action action;
  };
  // The first of `routes` that matches the request, its matches put in the request; nullptr for none.
  template <class Action>
  static const Route<Action>* match(const std::vector<Route<Action>>& routes, HttpRequest& request);

  HttpServer::Handler unrouted_;
  std::vector<Route<HttpServer::Handler>> routes_;
  std::vector<Route<HttpUploads>> uploads_;
};

}  // namespace school
