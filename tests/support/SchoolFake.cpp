/*
 * Stands in for the school API. One catch-all POST handler reads each body, strips the /Mobilev4
 * prefix to get the API path, and decodes URL-encoded forms. It then checks the sign, and records
 * the request and takes its scripted reply under a single lock. Each path's replies come from a
 * queue whose last entry stays and repeats. A stalled reply blocks its server thread until
 * destruction; a held one blocks until releaseHeld(). From logins, logouts and 403 answers the
 * fake learns the token and device id that later signs are checked against. mutex_ guards every
 * piece of state the server threads share with the test thread.
 */
#include "tests/support/SchoolFake.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/text/NumericKeyOrder.h"
#include "kit/foundation/Md5.h"

namespace test_support {
namespace {

constexpr const char* kApiPrefix = "/Mobilev4";

// The signed text's pairs of each self-signed path, in their order.
const std::map<std::string, std::vector<std::string>>& selfSignedFormats() {
  // The signed text starts as key=<account salt>, and each listed name follows in this order as
  // &name=value, with a missing field written as empty.
  static const std::map<std::string, std::vector<std::string>> formats = {
      {"/Version", {"app_type"}},   {"/Login/login", {"account", "deviceNo", "password", "type", "system_version"}},
      {"/Login/smscode", {"tel"}},  {"/Login/forgetpwd", {"tel", "password", "code"}},
      {"/Login/logout", {"token"}},
  };
  return formats;
}

// -1 marks a character that is not a hex digit, so the caller leaves the escape as it stands.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::map<std::string, std::string> formFields(std::string_view body) {
  std::map<std::string, std::string> fields;
  while (!body.empty()) {
    // find gives npos when no '&' is left, and min turns that into the rest of the body.
    const std::size_t end = std::min(body.find('&'), body.size());
    const std::string_view pair = body.substr(0, end);
    const std::size_t equals = pair.find('=');
    // A pair without '=' is dropped, and a repeated name keeps its last value.
    if (equals != std::string_view::npos)
      fields[percentDecoded(pair.substr(0, equals))] = percentDecoded(pair.substr(equals + 1));
    // Steps past the '&'; min keeps the last pair from stepping beyond the end.
    body.remove_prefix(std::min(end + 1, body.size()));
  }
  return fields;
}

std::string field(const SchoolRequest& request, const std::string& name) {
  const auto found = request.form.find(name);
  // A missing field reads as empty, so a self-signed text still contains "&name=" for a field the
  // request lacks.
  return found == request.form.end() ? std::string() : found->second;
}

}  // namespace

ScriptedReply ScriptedReply::json(const nlohmann::json& body, int status) {
  return ScriptedReply{status, body.dump(), "application/json", false};
}

ScriptedReply ScriptedReply::text(std::string body, int status) {
  return ScriptedReply{status, std::move(body), "text/html", false};
}

// handle() returns without setting a status or body for a stalled reply, so its 200 goes unused.
ScriptedReply ScriptedReply::stalled() { return ScriptedReply{200, {}, {}, true}; }

ScriptedReply ScriptedReply::held(const nlohmann::json& body) {
  ScriptedReply reply = json(body);
  reply.hold = true;
  return reply;
}

SchoolFake::SchoolFake() : SchoolFake(Salts{}) {}

SchoolFake::SchoolFake(Salts salts) : salts_(std::move(salts)) {
  // This handler takes a content reader, so handle() reads the body through the reader rather than
  // from request.body. Because it is added on server() directly, requests_ here is the only record
  // of each request. Requests of other methods match no route.
  server_.server().Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                                     const httplib::ContentReader& reader) { handle(request, response, reader); });
  // The server answers as soon as construction ends. Scripts are looked up per request, so scripts
  // added later apply to later requests.
  server_.start();
}

// closing_ is set under the lock before notify_all, so no stalled or held handler misses the
// wake-up. Once they return, stop() can join the listening thread.
SchoolFake::~SchoolFake() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  released_.notify_all();
  server_.stop();
}

std::string SchoolFake::baseUrl() const { return server_.url(""); }

nlohmann::json SchoolFake::settingsDocument() const {
  return {{"api_base_url", baseUrl()},
          {"image_base_url", baseUrl() + "/img/"},
          {"request_salt", salts_.request},
          {"account_salt", salts_.account},
          {"password_salt", salts_.password}};
}

void SchoolFake::script(const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  // Appends to the path's queue. When only one reply has been scripted, it answers every request
  // on that path.
  scripts_[path].push_back(std::move(reply));
}

void SchoolFake::setSession(std::string token, std::string deviceId) {
  std::lock_guard lock(mutex_);
  token_ = std::move(token);
  deviceId_ = std::move(deviceId);
}

void SchoolFake::setChecksSigns(bool checks) {
  std::lock_guard lock(mutex_);
  checksSigns_ = checks;
}

std::vector<SchoolRequest> SchoolFake::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Filters a copy taken under the lock, so this scan runs unlocked.
std::vector<SchoolRequest> SchoolFake::requests(const std::string& path) const {
  std::vector<SchoolRequest> matching;
  for (auto& request : requests()) {
    if (request.path == path) matching.push_back(std::move(request));
  }
  return matching;
}

int SchoolFake::signFailures() const {
  std::lock_guard lock(mutex_);
  return signFailures_;
}

void SchoolFake::handle(const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& reader) {
  SchoolRequest received;
  // Returning true keeps the reader going until the whole body has arrived.
  reader([&](const char* data, std::size_t length) {
    received.body.append(data, length);
    return true;
  });
  received.urlPath = request.path;
  // A path without the prefix is kept whole, so full-URL calls are scripted and looked up by their
  // own path.
  received.path =
      request.path.starts_with(kApiPrefix) ? request.path.substr(std::string_view(kApiPrefix).size()) : request.path;
  const std::size_t question = request.target.find('?');
  // The query is taken from target, because request.path excludes it.
  if (question != std::string::npos) received.query = request.target.substr(question + 1);
  received.contentType = request.get_header_value("Content-Type");
  received.userAgent = request.get_header_value("User-Agent");
  // Only URL-encoded bodies fill the form. For any other body the form stays empty, and checkSign
  // sees no fields.
  if (received.contentType.starts_with("application/x-www-form-urlencoded")) received.form = formFields(received.body);

  // The sign is checked before recording, so a wrong sign is reported even on an unscripted path.
  checkSign(received);
  const ScriptedReply reply = takeReplyAndRecord(received);
  // Learning follows the reply, so a token from a login reply applies to signs from the next
  // request on.
  learnSession(received, reply);
  if (reply.stall) {
    std::unique_lock lock(mutex_);
    // A stalled request occupies a server thread until the destructor sets closing_, and its
    // response gets no status or body here.
    released_.wait(lock, [&] { return closing_; });
    return;
  }
  if (reply.hold) {
    std::unique_lock lock(mutex_);
    // heldReleased_ is never reset, so after one releaseHeld() every later held reply answers at
    // once.
    released_.wait(lock, [&] { return closing_ || heldReleased_; });
  }
  response.status = reply.status;
  response.set_content(reply.body, reply.contentType.c_str());
}

void SchoolFake::releaseHeld() {
  {
    std::lock_guard lock(mutex_);
    heldReleased_ = true;
  }
  released_.notify_all();
}

// Holds the lock for the whole check, because it reads token_ and deviceId_, which learnSession
// changes.
void SchoolFake::checkSign(const SchoolRequest& request) {
  std::lock_guard lock(mutex_);
  if (!checksSigns_) return;
  const std::string sent = field(request, "sign");
  std::string expected;
  const auto format = selfSignedFormats().find(request.path);
  if (format != selfSignedFormats().end()) {
    std::string text = "key=" + salts_.account;
    for (const std::string& name : format->second) text += "&" + name + "=" + field(request, name);
    const std::string first = kit::md5Hex(text);
    // Takes 10 hex characters from position 3 of the first digest, then 10 from position 13 of the
    // digest of that digest plus the account salt, giving a 20-character sign.
    expected = first.substr(3, 10) + kit::md5Hex(first + salts_.account).substr(13, 10);
  } else {
    // Without a device id no expected sign can be formed, so the request counts as one failure and
    // is not compared.
    if (!deviceId_) {
      ++signFailures_;
      ADD_FAILURE() << "school fake: " << request.path << " is signed with a device id the fake was not told";
      return;
    }
    // A caller that passed an empty "sign" had it signed with the empty value; accept both.
    const std::string token = token_.value_or("");
    // The sign covers the form's fields; a full URL's query is not signed.
    std::vector<std::string> keys;
    for (const auto& [key, value] : request.form) keys.push_back(key);
    const auto signOver = [&](bool withEmptySign) {
      std::string text = "key=" + salts_.request;
      // Keys come in std::map order and are reordered by NumericKeyOrder::descending. Token and
      // sign are left out of the pairs; with withEmptySign, an empty "sign=" pair sits where the
      // sign key falls.
      for (const std::string& key : NumericKeyOrder::descending(keys)) {
        if (key == "sign" && withEmptySign) text += "&sign=";
        if (key != "token" && key != "sign") text += "&" + key + "=" + field(request, key);
      }
      // The token and device id follow the pairs, and 20 hex characters from position 3 form the
      // sign.
      return kit::md5Hex(text + "&" + token + "&" + *deviceId_).substr(3, 20);
    };
    expected = signOver(false);
    // The empty-sign variant is tried only when the plain one fails. If it matches, it becomes the
    // expected value, so the comparison below passes.
    if (sent != expected && sent == signOver(true)) expected = sent;
    // A token that differs from the session's is counted as a failure on its own, in addition to
    // any wrong sign.
    if (field(request, "token") != token) {
      ++signFailures_;
      ADD_FAILURE() << "school fake: " << request.path << " carries another token than the session's";
    }
  }
  if (sent != expected) {
    ++signFailures_;
    ADD_FAILURE() << "school fake: wrong sign for " << request.path << ": got \"" << sent << "\", want \"" << expected
                  << "\"";
  }
}

ScriptedReply SchoolFake::takeReplyAndRecord(const SchoolRequest& request) {
  // One lock for both, so the n-th recorded request on a path is the one given its n-th reply
  // even when requests arrive together.
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
  auto found = scripts_.find(request.path);
  if (found == scripts_.end() || found->second.empty())
    return ScriptedReply::json({{"state", 404}, {"msg", "not scripted"}}, 404);
  ScriptedReply reply = found->second.front();
  // Pops only while more than one reply is queued, so a scripted path keeps answering its last
  // reply.
  if (found->second.size() > 1) found->second.pop_front();
  return reply;
}

void SchoolFake::learnSession(const SchoolRequest& request, const ScriptedReply& reply) {
  // With exceptions off, a body that is not JSON, such as a text or stalled reply, parses to a
  // discarded value. That value fails is_object, so it counts as neither accepted nor ended.
  const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
  // The state is accepted as the number 200 or the string "200".
  const bool accepted = body.is_object() && body.contains("state") && (body["state"] == 200 || body["state"] == "200");
  std::lock_guard lock(mutex_);
  if (request.path == "/Login/login") {
    // The device id is taken from every login, accepted or not. The token changes only on an
    // accepted login whose data.token is a non-empty string.
    deviceId_ = field(request, "deviceNo");
    if (accepted && body.contains("data") && body["data"].is_object() && body["data"].contains("token")) {
      const auto& token = body["data"]["token"];
      if (token.is_string() && !token.get<std::string>().empty()) token_ = token.get<std::string>();
    }
  }
  // The client forgets its token when the login ends.
  const bool ended = body.is_object() && body.contains("state") && (body["state"] == 403 || body["state"] == "403");
  // The token becomes empty rather than unset, so later requests are checked against an empty
  // token, as after setSession("", ...).
  if (ended || (request.path == "/Login/logout" && accepted)) token_ = "";
}

}  // namespace test_support
