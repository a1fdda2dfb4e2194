/*
 * Serves the application API through cpp-httplib. install registers one POST handler for paths
 * under the two prefixes. post reads the body within a byte limit, gathers the query parameters
 * and hands the path, body, query, client header and origin to the router. Every outcome, read
 * failures included, answers HTTP 200 with the reply envelope as JSON. Each request is logged with
 * the envelope's state code and its start time.
 */
#include "server/ApiEndpoint.h"

#include <chrono>

#include "server/ApiRouter.h"
#include "server/ConnectionGate.h"
#include "server/HttpBody.h"
#include "server/RequestLog.h"

namespace school {

ApiEndpoint::ApiEndpoint(const ApiRouter& router, std::uint64_t bodyLimitBytes, const RequestLog& log)
    : router_(router), bodyLimitBytes_(bodyLimitBytes), log_(log) {}

void ApiEndpoint::install(httplib::Server& server) {
  server.Post("/(Mobilev4|EaseMob)/.*",
              [this](const httplib::Request& request, httplib::Response& response,
                     const httplib::ContentReader& reader) { post(request, response, reader); });
}

namespace {

// The service speaks plain HTTP; a request without a usable Host leaves the origin unknown.
std::string originOf(const httplib::Request& request) {
  const std::string host = request.get_header_value("Host");
  // A Host holding a slash, a space, a tab, a line break or an '@' gives no origin, so the origin
  // never carries a path, extra header text or user info.
  if (host.empty() || host.find_first_of("/ \t\r\n@") != std::string::npos) return {};
  return "http://" + host;
}

}  // namespace

void ApiEndpoint::post(const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader& reader) {
  const auto started = std::chrono::steady_clock::now();
  ApiReply reply;
  std::string body;
  // Multipart bodies are refused before anything is read.
  if (request.is_multipart_form_data()) {
    reply = ApiReply::failure(ApiState::badRequest, "请求格式错误");
  } else {
    switch (readBody(request, reader, bodyLimitBytes_, body)) {
      case BodyRead::tooLarge: reply = ApiReply::failure(ApiState::tooLarge, "请求内容过大"); break;
      case BodyRead::broken: reply = ApiReply::failure(ApiState::badRequest, "请求格式错误"); break;
      case BodyRead::complete: {
        FormFields query;
        // A name sent more than once keeps only the last value seen.
        for (const auto& [name, value] : request.params) query[name] = value;
        reply = router_.dispatch(request.path, body, query, request.get_header_value(ConnectionGate::kClientHeader),
                                 originOf(request));
        break;
      }
    }
  }
  // The HTTP status stays 200 even for failures; the outcome travels in the envelope's state code.
  response.status = 200;
  response.set_content(reply.body(), "application/json; charset=utf-8");
  log_.record(request.method, request.path, reply.stateCode(), started);
}

}  // namespace school
