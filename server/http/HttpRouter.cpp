/*
 * Holds two ordered tables of routes, plain handlers and upload takers, searched by the shared
 * match. dispatch hands a matched request to its handler or to unrouted, while uploads() wraps the
 * upload table for the server to query from a request's head.
 */
#include "server/http/HttpRouter.h"

#include <optional>

#include "server/routing/FormFields.h"

namespace school {

void HttpRouter::add(std::string method, std::string_view pattern, HttpServer::Handler handler) {
  routes_.push_back({std::move(method), HttpPattern(pattern), std::move(handler)});
}

void HttpRouter::addUpload(std::string method, std::string_view pattern, HttpUploads upload) {
  uploads_.push_back({std::move(method), HttpPattern(pattern), std::move(upload)});
}

template <class Action>
const HttpRouter::Route<Action>* HttpRouter::match(const std::vector<Route<Action>>& routes, HttpRequest& request) {
  std::optional<std::string> path;  // decoded once a row of the request's method asks for it
  HttpPattern::Captures captures;
  for (const auto& route : routes) {
    if (route.method != request.method) continue;
    // The path is decoded lazily, only once some row has the request's method; a path that fails
    // to decode is matched as sent.
    if (!path) path = decodeUrlPath(request.path()).value_or(std::string(request.path()));
    if (!route.pattern.match(*path, captures)) continue;
    request.matches.clear();
    request.matches.reserve(1 + route.pattern.captureCount());
    request.matches.emplace_back();
    for (std::size_t i = 0; i < route.pattern.captureCount(); ++i) request.matches.emplace_back(captures[i]);
    // The captures view the decoded path, so it moves into matches only after they are copied;
    // moving it earlier could leave them dangling.
    request.matches.front() = std::move(*path);  // after the captures, which view it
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
  // Without upload rows this is an empty function; the lambda captures this, so the router must
  // outlive its use.
  return [this](HttpRequest& head) -> std::optional<kit::Result<std::unique_ptr<HttpUpload>, HttpRefusal>> {
    const auto* route = match(uploads_, head);
    // No matching row gives no value, so the body is read whole as usual.
    return route ? route->action(head) : std::nullopt;
  };
}

}  // namespace school
