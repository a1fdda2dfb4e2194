#include "services/messaging/RelayApi.h"

#include <utility>

#include "services/messaging/RelayMessageJson.h"

namespace services {

RelayApi::RelayApi(std::string relayUrl, Timing timing) : relayUrl_(std::move(relayUrl)), timing_(timing) {
  while (!relayUrl_.empty() && relayUrl_.back() == '/') relayUrl_.pop_back();
}

kit::UrlRequest RelayApi::login(const std::string& appKey, const std::string& userName,
                                const std::string& password) const {
  return request("POST", "/login", {}, {{"app_key", appKey}, {"username", userName}, {"password", password}},
                 timing_.requestSeconds);
}

kit::UrlRequest RelayApi::logout(const std::string& token) const {
  return request("POST", "/logout", token, kit::Value::object(), timing_.requestSeconds);
}

kit::UrlRequest RelayApi::send(const std::string& token, const Message& message) const {
  return request("POST", "/messages", token, {{"message", relayJsonOf(message)}}, timing_.requestSeconds);
}

kit::UrlRequest RelayApi::readAck(const std::string& token, const std::string& to,
                                  const std::string& messageId) const {
  return request("POST", "/read_acks", token, {{"to", to}, {"message_id", messageId}}, timing_.requestSeconds);
}

kit::UrlRequest RelayApi::poll(const std::string& token, std::int64_t after) const {
  return request("GET", "/messages?after=" + std::to_string(after), token, {}, timing_.pollSeconds);
}

kit::UrlRequest RelayApi::groups(const std::string& token) const {
  return request("GET", "/groups", token, {}, timing_.requestSeconds);
}

kit::UrlRequest RelayApi::pushOptions(const std::string& token) const {
  return request("GET", "/push_options", token, {}, timing_.requestSeconds);
}

kit::UrlRequest RelayApi::updatePushOptions(const std::string& token, const PushOptions& options) const {
  return request("PUT", "/push_options", token, relayJsonOf(options), timing_.requestSeconds);
}

kit::UrlRequest RelayApi::request(std::string method, const std::string& path, const std::string& token,
                                  const kit::Value& body, double timeoutSeconds) const {
  kit::UrlRequest request;
  request.url = relayUrl_ + path;
  request.method = std::move(method);
  request.timeoutInterval = timeoutSeconds;
  if (!token.empty()) request.headers.set("Authorization", "Bearer " + token);
  // The service gives each open connection a worker of its own, idle or not, and a poll holds
  // one anyway: leaving none open spares workers and lets the service stop at once.
  request.headers.set("Connection", "close");
  if (!body.is_null()) {
    request.headers.set("Content-Type", "application/json");
    const std::string text = body.dump();
    request.body.assign(text.begin(), text.end());
  }
  return request;
}

}  // namespace services
