/*
 * Holds the API's routes under a normalized path and runs requests through them. add merges a
 * route's signed fields into its required ones and refuses duplicate keys. dispatch finds the
 * route, decodes the body and rejects control characters. run then checks the required fields, has
 * the AccessGuard admit the call at one clock reading, and calls the handler with an ApiCall.
 * Every failure, thrown or returned, comes back as an ApiRefusal.
 */
#include "server/routing/ApiRouter.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "server/access/AccessGuard.h"

namespace school {

ApiRouter::ApiRouter(const AccessGuard& guard, const kit::Clock& clock) : guard_(guard), clock_(clock) {}

std::string ApiRouter::keyOf(std::string_view path) {
  // Trailing slashes are dropped but a lone "/" stays, and letters are lowered, so
  // "/Mobilev4/User/Login/" and "/mobilev4/user/login" share one key.
  std::string key(path);
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

void ApiRouter::add(std::string_view path, Access access, std::vector<std::string> required, Handler handler) {
  for (const auto& name : access.signedFields()) {
    // A name already listed is not added again, so the missing-field check reports each name once.
    if (std::find(required.begin(), required.end(), name) == required.end()) required.push_back(name);
  }
  const bool added =
      routes_.emplace(keyOf(path), Route{std::move(access), std::move(required), std::move(handler)}).second;
  // Paths that differ only in letter case or trailing slash collide here too, so the error comes
  // at setup rather than at request time.
  if (!added) throw std::logic_error("route added twice: " + std::string(path));
}

void ApiRouter::add(std::string_view path, Access access, Handler handler) {
  add(path, std::move(access), {}, std::move(handler));
}

bool ApiRouter::serves(std::string_view path) const { return routes_.contains(keyOf(path)); }

ApiAnswer ApiRouter::dispatch(std::string_view path, std::string_view body, const FormFields& query,
                              std::string_view client, std::string_view origin) const {
  const auto route = routes_.find(keyOf(path));
  if (route == routes_.end()) return refuse(ApiState::notFound, "接口不存在");
  const auto fields = parseForm(body);
  if (!fields) return refuse(ApiState::badRequest, "请求格式错误");
  // Before anything reads them: a NUL would cut a signed text short.
  for (const FormFields* checked : {&*fields, &query}) {
    if (const auto name = fieldWithControlCharacter(*checked)) {
      return refuse(ApiState::badRequest, "参数含有非法字符: " + *name);
    }
  }
  try {
    return run(route->second, *fields, query, client, origin);
  } catch (const std::exception& error) {
    kit::log("request failed: ", path, ": ", error.what());
    return refuse(ApiState::serverError, "服务器内部错误，请稍后再试");
  }
}

ApiAnswer ApiRouter::run(const Route& route, const FormFields& body, const FormFields& query, std::string_view client,
                         std::string_view origin) const {
  for (const auto& name : route.required) {
    // Only the body's fields are checked, and an empty value counts as missing, the same as an
    // absent one.
    if (fieldOf(body, name).empty()) return refuse(ApiState::badRequest, "缺少参数: " + name);
  }
  // One clock reading serves both admission and the handler, so both see the same time.
  const double now = clock_.now();
  auto admitted = KIT_TRY(guard_.admit(route.access, body, query, now));
  const ApiCall call{body, query, std::move(admitted), now, std::string(client), std::string(origin)};
  return route.handler(call);
}

}  // namespace school
