#include "server/relay/RelayEndpoint.h"

#include <charconv>
#include <chrono>

#include "kit/foundation/JsonParse.h"
#include "kit/foundation/Value.h"
#include "server/access/BearerToken.h"
#include "server/http/HttpBody.h"
#include "server/relay/Relay.h"
#include "server/routing/HttpPattern.h"
#include "server/routing/RequestLog.h"

namespace school {
namespace {

// A message with its extension is small; this leaves room for large dictionaries.
constexpr std::uint64_t kBodyLimitBytes = 256 * 1024;
// A picture, a voice message or a short video.
constexpr std::uint64_t kAttachmentLimitBytes = 20 * 1024 * 1024;

const char* contentTypeOf(const std::string& name) {
  const std::string extension = name.substr(name.rfind('.') + 1);
  if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
  if (extension == "png") return "image/png";
  if (extension == "wav") return "audio/wav";
  if (extension == "m4a") return "audio/mp4";
  if (extension == "mp4") return "video/mp4";
  return "application/octet-stream";
}

void answer(httplib::Response& response, const kit::Value& json) {
  response.status = 200;
  response.set_content(json.dump(), "application/json; charset=utf-8");
}

void refuse(httplib::Response& response, RelayError error) {
  response.status = httpStatusOf(error);
  response.set_content(kit::Value{{"code", static_cast<int>(error)}, {"error", textOf(error)}}.dump(),
                       "application/json; charset=utf-8");
}

void refuse(httplib::Response& response, int status, const char* text) {
  response.status = status;
  response.set_content(kit::Value{{"code", static_cast<int>(RelayError::invalidMessage)}, {"error", text}}.dump(),
                       "application/json; charset=utf-8");
}

kit::Value jsonObjectOf(const std::string& body) {
  kit::Value json = kit::parseJson(body);
  return json.is_object() ? json : kit::Value();
}

std::string textField(const kit::Value& json, const char* key) {
  const auto found = json.find(key);
  return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<std::int64_t> sequenceOf(const std::string& text) {
  if (text.empty()) return 0;
  std::int64_t sequence = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), sequence);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || sequence < 0) return std::nullopt;
  return sequence;
}

}  // namespace

RelayEndpoint::RelayEndpoint(Relay& relay, const RequestLog& log) : relay_(relay), log_(log) {}

void RelayEndpoint::install(httplib::Server& server) {
  const std::string prefix = literalPattern(relay_.settings().prefix);
  const auto withBody = [this](Handler handler, std::uint64_t limitBytes = kBodyLimitBytes) {
    return [this, handler, limitBytes](const httplib::Request& request, httplib::Response& response,
                                       const httplib::ContentReader& reader) {
      serve(request, response, &reader, limitBytes, handler);
    };
  };
  const auto withoutBody = [this](Handler handler) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
      serve(request, response, nullptr, 0, handler);
    };
  };
  server.Post(prefix + "/login", withBody(&RelayEndpoint::login));
  server.Post(prefix + "/logout", withBody(&RelayEndpoint::logout));
  server.Post(prefix + "/messages", withBody(&RelayEndpoint::send));
  server.Post(prefix + "/read_acks", withBody(&RelayEndpoint::readAck));
  server.Post(prefix + "/files", withBody(&RelayEndpoint::storeAttachment, kAttachmentLimitBytes));
  server.Get(prefix + "/files/([^/]+)", withoutBody(&RelayEndpoint::attachment));
  server.Get(prefix + "/messages", withoutBody(&RelayEndpoint::poll));
  server.Get(prefix + "/groups", withoutBody(&RelayEndpoint::groups));
  server.Get(prefix + "/push_options", withoutBody(&RelayEndpoint::pushOptions));
  server.Put(prefix + "/push_options", withBody(&RelayEndpoint::updatePushOptions));
}

void RelayEndpoint::serve(const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader* reader, std::uint64_t limitBytes, Handler handler) {
  const auto started = std::chrono::steady_clock::now();
  std::string body;
  switch (reader ? readBody(request, *reader, limitBytes, body) : BodyRead::complete) {
    case BodyRead::tooLarge: refuse(response, 413, "the request is too large"); break;
    case BodyRead::broken: refuse(response, 400, "the request could not be read"); break;
    case BodyRead::complete: (this->*handler)(request, response, body); break;
  }
  // The path only: tokens, passwords and messages travel in headers and bodies.
  log_.record(request.method, request.path, response.status, started);
}

void RelayEndpoint::login(const httplib::Request&, httplib::Response& response, const std::string& body) {
  const kit::Value json = jsonObjectOf(body);
  if (json.is_null()) return refuse(response, 400, "the request is not a JSON object");
  const auto token = relay_.login(textField(json, "app_key"), textField(json, "username"), textField(json, "password"));
  if (!token) return refuse(response, token.error());
  answer(response, {{"token", token.value()}});
}

void RelayEndpoint::logout(const httplib::Request& request, httplib::Response& response, const std::string&) {
  relay_.logout(bearerToken(request));
  answer(response, kit::Value::object());
}

void RelayEndpoint::send(const httplib::Request& request, httplib::Response& response, const std::string& body) {
  const kit::Value json = jsonObjectOf(body);
  if (json.is_null()) return refuse(response, 400, "the request is not a JSON object");
  if (const auto error = relay_.send(bearerToken(request), json.value("message", kit::Value()))) {
    return refuse(response, *error);
  }
  answer(response, kit::Value::object());
}

void RelayEndpoint::readAck(const httplib::Request& request, httplib::Response& response, const std::string& body) {
  const kit::Value json = jsonObjectOf(body);
  if (json.is_null()) return refuse(response, 400, "the request is not a JSON object");
  if (const auto error =
          relay_.sendReadAck(bearerToken(request), textField(json, "to"), textField(json, "message_id"))) {
    return refuse(response, *error);
  }
  answer(response, kit::Value::object());
}

void RelayEndpoint::storeAttachment(const httplib::Request& request, httplib::Response& response,
                                    const std::string& body) {
  const std::string chatType = request.get_param_value("chat_type");
  if (chatType != "0" && chatType != "1") return refuse(response, 400, "\"chat_type\" must be 0 or 1");
  const auto address = relay_.storeAttachment(bearerToken(request), request.get_param_value("to"), chatType == "1",
                                              request.get_param_value("ext"), body);
  if (!address) return refuse(response, address.error());
  answer(response, {{"url", address.value()}});
}

void RelayEndpoint::attachment(const httplib::Request& request, httplib::Response& response, const std::string&) {
  const std::string name = request.matches.size() > 1 ? request.matches[1].str() : std::string();
  auto bytes = relay_.attachment(bearerToken(request), name);
  if (!bytes) return refuse(response, bytes.error());
  response.status = 200;
  response.set_content(std::move(bytes).value(), contentTypeOf(name));
}

void RelayEndpoint::poll(const httplib::Request& request, httplib::Response& response, const std::string&) {
  const auto after = sequenceOf(request.get_param_value("after"));
  if (!after) return refuse(response, 400, "\"after\" must be a sequence number");
  const auto page = relay_.poll(bearerToken(request), *after);
  if (!page) return refuse(response, page.error());
  kit::Value messages = kit::Value::array();
  for (const auto& entry : page.value().entries) {
    messages.push_back({{"sequence", entry.sequence}, {"message", entry.message}});
  }
  answer(response, {{"messages", std::move(messages)}, {"latest", page.value().latest}});
}

void RelayEndpoint::groups(const httplib::Request& request, httplib::Response& response, const std::string&) {
  const auto groups = relay_.groups(bearerToken(request));
  if (!groups) return refuse(response, groups.error());
  kit::Value list = kit::Value::array();
  for (const auto& group : groups.value()) list.push_back(group.toJson());
  answer(response, {{"groups", std::move(list)}});
}

void RelayEndpoint::pushOptions(const httplib::Request& request, httplib::Response& response, const std::string&) {
  const auto status = relay_.noDisturbStatus(bearerToken(request));
  if (!status) return refuse(response, status.error());
  answer(response, {{"no_disturb_status", status.value()}});
}

void RelayEndpoint::updatePushOptions(const httplib::Request& request, httplib::Response& response,
                                      const std::string& body) {
  const kit::Value json = jsonObjectOf(body);
  const auto status = json.find("no_disturb_status");
  if (status == json.end() || !status->is_number_integer() ||
      (status->get<std::int64_t>() != 0 && status->get<std::int64_t>() != 2)) {
    return refuse(response, 400, "\"no_disturb_status\" must be 0 or 2");
  }
  if (const auto error = relay_.setNoDisturbStatus(bearerToken(request), status->get<int>())) {
    return refuse(response, *error);
  }
  answer(response, kit::Value::object());
}

}  // namespace school
