#include "server/http/HttpRouter.h"

#include "server/routing/FormFields.h"

namespace school {

void HttpRouter::add(std::string method, const std::string& pattern, HttpServer::Handler handler) {
  routes_.push_back({std::move(method), std::regex(pattern), std::move(handler)});
}

void HttpRouter::addUpload(std::string method, const std::string& pattern, HttpUploads upload) {
  uploads_.push_back({std::move(method), std::regex(pattern), std::move(upload)});
}

template <class Action>
const HttpRouter::Route<Action>* HttpRouter::match(const std::vector<Route<Action>>& routes, HttpRequest& request) {
  const std::string path = decodeUrlPath(request.path()).value_or(std::string(request.path()));
  std::smatch found;
  for (const auto& route : routes) {
    if (route.method != request.method || !std::regex_match(path, found, route.pattern)) continue;
    request.matches.assign(found.begin(), found.end());
    return &route;
  }
  return nullptr;
}

void HttpRouter::dispatch(HttpRequest& request, HttpResponder responder) const {
  const auto* route = match(routes_, request);
  (route ? route->action : unrouted_)(request, std::move(responder));
}

HttpUploads HttpRouter::uploads() const {
  if (uploads_.empty()) return {};
  return [this](HttpRequest& head) -> std::optional<kit::Result<std::unique_ptr<HttpUpload>, HttpResponse>> {
    const auto* route = match(uploads_, head);
    return route ? route->action(head) : std::nullopt;
  };
}

}  // namespace school
