/*
 * Maps the relay's HTTP routes onto Relay's methods. Each handler decodes the request's JSON body,
 * query or path, takes the bearer token, calls Relay, and turns the result into a JSON answer or
 * into a refusal carrying the error's HTTP status and code. Every route except polling passes
 * through route, which refuses oversized bodies before the handler runs. A poll is held instead
 * and answered later, through the reply that the relay's callback calls.
 */
#include "server/relay/RelayEndpoint.h"

#include <charconv>

#include "kit/foundation/JsonParse.h"
#include "kit/foundation/Value.h"
#include "server/access/BearerToken.h"
#include "server/http/FileResponse.h"
#include "server/http/HttpRouter.h"
#include "server/relay/Relay.h"
#include "server/routing/FormFields.h"
#include "server/routing/HttpPattern.h"

namespace school {
namespace {

// A message with its extension is small; this leaves room for large dictionaries.
constexpr std::uint64_t kBodyLimitBytes = 256 * 1024;
// A picture, a voice message or a short video.
constexpr std::uint64_t kAttachmentLimitBytes = 20 * 1024 * 1024;

// The text after the last dot picks the type; extensions with no listed type, such as "txt", are
// served as raw bytes.
const char* contentTypeOf(const std::string& name) {
  const std::string extension = name.substr(name.rfind('.') + 1);
  if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
  if (extension == "png") return "image/png";
  if (extension == "wav") return "audio/wav";
  if (extension == "m4a") return "audio/mp4";
  if (extension == "mp4") return "video/mp4";
  return "application/octet-stream";
}

HttpResponse relayAnswer(const kit::Value& json) {
  return HttpResponse::text(200, "application/json; charset=utf-8", json.dump());
}

kit::Value messagesOf(const RelayStore::Page& page) {
  kit::Value messages = kit::Value::array();
  for (const auto& entry : page.entries) messages.push_back({{"sequence", entry.sequence}, {"message", entry.message}});
  return messages;
}

// The status and the code both come from the RelayError: notLoggedIn, for example, answers 401
// with {"code": 104, "error": "not logged in"}.
HttpResponse relayRefusal(RelayError error) {
  return HttpResponse::text(httpStatusOf(error), "application/json; charset=utf-8",
                            kit::Value{{"code", static_cast<int>(error)}, {"error", textOf(error)}}.dump());
}

// Refusals the endpoint makes on its own, before the relay is asked, carry invalidMessage's code
// 204 with their own status and text.
HttpResponse relayRefusal(int status, const char* text) {
  return HttpResponse::text(status, "application/json; charset=utf-8",
                            kit::Value{{"code", static_cast<int>(RelayError::invalidMessage)}, {"error", text}}.dump());
}

// A poll's connection is not kept for the next request. The HTTP library zeroes a kept
// connection's whole buffer (32 KiB) after each answer, so all of it would stay in memory for as
// long as the next poll waits there; a new connection holds about a page of it.
HttpResponse pollAnswer(const Relay::PollResult& page) {
  HttpResponse answer = page ? relayAnswer({{"messages", messagesOf(page.value())}, {"latest", page.value().latest}})
                             : relayRefusal(page.error());
  answer.closesConnection = true;
  return answer;
}

// A query's field; empty when it is absent or the query does not decode.
std::string queryField(const HttpRequest& request, const std::string& name) {
  const auto fields = parseForm(request.query());
  return fields ? fieldOf(*fields, name) : std::string();
}

// Anything but a JSON object becomes null, which the handlers answer with 400.
kit::Value jsonObjectOf(const std::string& body) {
  kit::Value json = kit::parseJson(body);
  return json.is_object() ? json : kit::Value();
}

// A missing or non-string field reads as empty text, so a value of the wrong type reaches the
// relay as an empty string.
std::string textField(const kit::Value& json, const char* key) {
  const auto found = json.find(key);
  return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An empty text gives 0. "12" gives 12. "-1" is refused by the sign check, "12x" because parsing
// stops before the end, and a number too large for int64 by the parse error.
std::optional<std::int64_t> sequenceOf(const std::string& text) {
  if (text.empty()) return 0;
  std::int64_t sequence = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), sequence);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || sequence < 0) return std::nullopt;
  return sequence;
}

}  // namespace

RelayEndpoint::RelayEndpoint(Relay& relay, const RequestLog& log) : relay_(relay), log_(log) {}

void RelayEndpoint::install(HttpRouter& http) {
  // Every route is registered under the settings' prefix, which passes through literalPattern
  // first.
  const std::string prefix = literalPattern(relay_.settings().prefix);
  http.add("POST", prefix + "/login", route(&RelayEndpoint::login, kBodyLimitBytes));
  http.add("POST", prefix + "/logout", route(&RelayEndpoint::logout, kBodyLimitBytes));
  http.add("POST", prefix + "/messages", route(&RelayEndpoint::send, kBodyLimitBytes));
  http.add("POST", prefix + "/read_acks", route(&RelayEndpoint::readAck, kBodyLimitBytes));
  http.add("POST", prefix + "/files", route(&RelayEndpoint::storeAttachment, kAttachmentLimitBytes));
  // The {} captures the file name, which attachment reads as matches[1]; limit 0 means that any
  // body at all on a GET is refused with 413.
  http.add("GET", prefix + "/files/{}", route(&RelayEndpoint::attachment, 0));
  // Polling bypasses route, so it has no body limit, and it answers through the reply callback
  // whenever the relay calls it.
  http.add("GET", prefix + "/messages",
           loggedHeldRoute(log_, [this](const HttpRequest& request, const HttpReply& reply) { poll(request, reply); }));
  http.add("GET", prefix + "/groups", route(&RelayEndpoint::groups, 0));
  http.add("GET", prefix + "/push_options", route(&RelayEndpoint::pushOptions, 0));
  http.add("PUT", prefix + "/push_options", route(&RelayEndpoint::updatePushOptions, kBodyLimitBytes));
}

// The path only is logged: tokens, passwords and messages travel in headers and bodies.
HttpServer::Handler RelayEndpoint::route(Handler handler, std::uint64_t limitBytes) {
  return loggedRoute(log_, [this, handler, limitBytes](const HttpRequest& request) {
    // The size is checked before any parsing, so an oversized body gets 413 on every route that
    // goes through here.
    if (request.body.size() > limitBytes) return relayRefusal(413, "the request is too large");
    return (this->*handler)(request);
  });
}

HttpResponse RelayEndpoint::login(const HttpRequest& request) {
  const kit::Value json = jsonObjectOf(request.body);
  if (json.is_null()) return relayRefusal(400, "the request is not a JSON object");
  // Missing fields become empty strings, and the relay decides which refusal they earn.
  const auto token = relay_.login(textField(json, "app_key"), textField(json, "username"), textField(json, "password"));
  if (!token) return relayRefusal(token.error());
  return relayAnswer({{"token", token.value()}});
}

HttpResponse RelayEndpoint::logout(const HttpRequest& request) {
  // Logout answers {} whatever the token was, since Relay::logout reports nothing.
  relay_.logout(bearerToken(request));
  return relayAnswer(kit::Value::object());
}

HttpResponse RelayEndpoint::send(const HttpRequest& request) {
  const kit::Value json = jsonObjectOf(request.body);
  if (json.is_null()) return relayRefusal(400, "the request is not a JSON object");
  // Only the "message" field is passed on; a missing one is passed as null.
  if (const auto sent = relay_.send(bearerToken(request), json.value("message", kit::Value())); !sent) {
    return relayRefusal(sent.error());
  }
  return relayAnswer(kit::Value::object());
}

HttpResponse RelayEndpoint::readAck(const HttpRequest& request) {
  const kit::Value json = jsonObjectOf(request.body);
  if (json.is_null()) return relayRefusal(400, "the request is not a JSON object");
  if (const auto sent = relay_.sendReadAck(bearerToken(request), textField(json, "to"), textField(json, "message_id"));
      !sent) {
    return relayRefusal(sent.error());
  }
  return relayAnswer(kit::Value::object());
}

HttpResponse RelayEndpoint::storeAttachment(const HttpRequest& request) {
  const std::string chatType = queryField(request, "chat_type");
  // chat_type must be present and exactly "0" (a user) or "1" (a group); "01" or an absent field
  // is refused here, before the body is touched.
  if (chatType != "0" && chatType != "1") return relayRefusal(400, "\"chat_type\" must be 0 or 1");
  const auto address = relay_.storeAttachment(bearerToken(request), queryField(request, "to"), chatType == "1",
                                              queryField(request, "ext"), request.body);
  if (!address) return relayRefusal(address.error());
  return relayAnswer({{"url", address.value()}});
}

HttpResponse RelayEndpoint::attachment(const HttpRequest& request) {
  const std::string& name = request.matches.at(1);
  const auto file = relay_.attachment(bearerToken(request), name);
  if (!file) return relayRefusal(file.error());
  auto answer = fileResponse(*file, contentTypeOf(name));
  // The relay allowed the access but the file could not be answered, which the client sees as a
  // missing attachment.
  return answer ? std::move(answer).value() : relayRefusal(RelayError::attachmentNotFound);
}

void RelayEndpoint::poll(const HttpRequest& request, const HttpReply& reply) {
  // An absent or empty "after" reads as 0, the start of the mailbox.
  const auto after = sequenceOf(queryField(request, "after"));
  if (!after) return reply(relayRefusal(400, "\"after\" must be a sequence number"));
  // The reply is copied into the callback, because the answer may come after this method has
  // returned.
  relay_.poll(bearerToken(request), *after, [reply](const Relay::PollResult& page) { reply(pollAnswer(page)); });
}

HttpResponse RelayEndpoint::groups(const HttpRequest& request) {
  const auto groups = relay_.groups(bearerToken(request));
  if (!groups) return relayRefusal(groups.error());
  kit::Value list = kit::Value::array();
  for (const auto& group : groups.value()) list.push_back(group.toJson());
  return relayAnswer({{"groups", std::move(list)}});
}

HttpResponse RelayEndpoint::pushOptions(const HttpRequest& request) {
  const auto status = relay_.noDisturbStatus(bearerToken(request));
  if (!status) return relayRefusal(status.error());
  return relayAnswer({{"no_disturb_status", status.value()}});
}

HttpResponse RelayEndpoint::updatePushOptions(const HttpRequest& request) {
  const kit::Value json = jsonObjectOf(request.body);
  const auto status = json.find("no_disturb_status");
  // Only the integers 0 and 2 are accepted; 1, "2" or a missing field are refused with 400 before
  // the relay is asked.
  if (status == json.end() || !status->is_number_integer() ||
      (status->get<std::int64_t>() != 0 && status->get<std::int64_t>() != 2)) {
    return relayRefusal(400, "\"no_disturb_status\" must be 0 or 2");
  }
  if (const auto set = relay_.setNoDisturbStatus(bearerToken(request), status->get<int>()); !set) {
    return relayRefusal(set.error());
  }
  return relayAnswer(kit::Value::object());
}

}  // namespace school
