#include "server/routing/ApiEndpoint.h"

#include <chrono>
#include <exception>
#include <string_view>

#include "kit/foundation/Clock.h"
#include "server/http/HeaderText.h"
#include "server/media/MediaLinks.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/FormFields.h"
#include "server/routing/RequestLog.h"

namespace school {
namespace {

bool isApiPath(std::string_view path) { return path.starts_with("/Mobilev4/") || path.starts_with("/EaseMob/"); }

// The service speaks plain HTTP; a request without a usable Host leaves the origin unknown.
std::string originOf(const GateRequestHead& head) {
  if (head.host.empty() || head.host.find_first_of("/ \t\r\n@") != std::string::npos) return {};
  return "http://" + head.host;
}

bool isMultipart(const GateRequestHead& head) {
  const std::string_view type = std::string_view(head.contentType).substr(0, head.contentType.find(';'));
  return equalsIgnoringCase(type, "multipart/form-data");
}

}  // namespace

ApiEndpoint::ApiEndpoint(const ApiRouter& router, const RequestLog& log, const MediaLinks& links,
                         const kit::Clock& clock)
    : router_(router), log_(log), links_(links), clock_(clock) {}

std::optional<ConnectionGate::Answer> ApiEndpoint::answer(const ConnectionGate::Request& request) const {
  const GateRequestHead& head = request.head;
  if (head.method != "POST") return std::nullopt;
  const std::string path = decodeUrlPath(head.path).value_or(head.path);
  if (!isApiPath(path)) return std::nullopt;
  const auto started = std::chrono::steady_clock::now();
  ApiReply reply;
  try {
    reply = this->reply(request, path);
    const double now = clock_.now();
    links_.link(reply.data, now);
    links_.link(reply.extras, now);
  } catch (const std::exception&) {
    reply = ApiReply::failure(ApiState::serverError, "服务器内部错误，请稍后再试");
  }
  log_.record(head.method, path, reply.stateCode(), started);
  return ConnectionGate::Answer{"application/json; charset=utf-8", reply.body()};
}

ApiReply ApiEndpoint::reply(const ConnectionGate::Request& request, const std::string& path) const {
  const GateRequestHead& head = request.head;
  if (isMultipart(head)) return ApiReply::failure(ApiState::badRequest, "请求格式错误");
  const auto query = parseForm(head.query);
  if (!query) return ApiReply::failure(ApiState::badRequest, "请求格式错误");
  return router_.dispatch(path, request.body, *query, request.client, originOf(head));
}

}  // namespace school
