/*
 * Joins the HTTP router to the API router. install registers one POST handler for the API pattern.
 * answer times the call and turns the route's answer, or any exception, into the envelope. It then
 * logs the envelope's state and always replies with HTTP 200. reply refuses what the router cannot
 * read before it dispatches.
 */
#include "server/routing/ApiEndpoint.h"

#include <chrono>
#include <exception>
#include <string_view>

#include "server/http/HeaderText.h"
#include "server/http/HttpRouter.h"
#include "server/routing/ApiEnvelope.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/FormFields.h"
#include "server/routing/RequestLog.h"

namespace school {
namespace {

// Any character at all, line breaks too: an escaped one still reaches the router, which answers it.
constexpr const char* kApiPattern = "/{Mobilev4|EaseMob}/{*}";

bool isMultipart(const HttpRequest& request) {
  // Only the media type before any ";" is compared, ignoring case, so "Multipart/Form-Data;
  // boundary=x" counts as multipart.
  const std::string contentType = request.header("Content-Type");
  return equalsIgnoringCase(std::string_view(contentType).substr(0, contentType.find(';')), "multipart/form-data");
}

}  // namespace

ApiEndpoint::ApiEndpoint(const ApiRouter& router, const RequestLog& log) : router_(router), log_(log) {}

void ApiEndpoint::install(HttpRouter& http) const {
  // The handler captures this, so the endpoint must outlive the HTTP router it is installed in.
  http.add("POST", kApiPattern,
           [this](HttpRequest& request, HttpResponder responder) { responder.answer(answer(request)); });
}

HttpResponse ApiEndpoint::answer(const HttpRequest& request) const {
  const std::string& path = request.matches.at(0);
  const auto started = std::chrono::steady_clock::now();
  ApiEnvelope envelope;
  // Catches what escapes outside the router's own catch, such as a throw while building the
  // envelope, so the client still gets a JSON envelope.
  try {
    envelope = ApiEnvelope::of(reply(request, path));
  } catch (const std::exception&) {
    envelope = ApiEnvelope::of(refuse(ApiState::serverError, "服务器内部错误，请稍后再试"));
  }
  log_.record(request.method, path, envelope.state, started);
  return HttpResponse::text(200, "application/json; charset=utf-8", envelope.body());
}

ApiAnswer ApiEndpoint::reply(const HttpRequest& request, const std::string& path) const {
  // A multipart body is not form encoding, so it is refused before parseForm would misread it.
  if (isMultipart(request)) return refuse(ApiState::badRequest, "请求格式错误");
  const auto query = parseForm(request.query());
  if (!query) return refuse(ApiState::badRequest, "请求格式错误");
  return router_.dispatch(path, request.body, *query, request.client, request.origin);
}

}  // namespace school
