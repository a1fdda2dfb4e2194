#include "server/http/HttpRouter.h"

#include "server/routing/FormFields.h"

namespace school {

void HttpRouter::add(std::string method, const std::string& pattern, HttpServer::Handler handler) {
  routes_.push_back({std::move(method), std::regex(pattern), std::move(handler)});
}

void HttpRouter::dispatch(HttpRequest& request, HttpResponder responder) const {
  const std::string path = decodeUrlPath(request.path()).value_or(std::string(request.path()));
  std::smatch match;
  for (const auto& route : routes_) {
    if (route.method != request.method || !std::regex_match(path, match, route.pattern)) continue;
    request.matches.assign(match.begin(), match.end());
    return route.handler(request, std::move(responder));
  }
  unrouted_(request, std::move(responder));
}

}  // namespace school
