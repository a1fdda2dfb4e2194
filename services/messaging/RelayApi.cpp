#include "services/messaging/RelayApi.h"

#include <algorithm>
#include <utility>

#include "services/messaging/RelayMessageJson.h"

namespace services {

namespace {

// The name of a file the relay keeps: its id and extension, nothing that could leave a folder.
bool isAttachmentName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '.';
  });
}

}  // namespace

RelayApi::RelayApi(std::string relayUrl, Timing timing) : relayUrl_(std::move(relayUrl)), timing_(timing) {
  while (!relayUrl_.empty() && relayUrl_.back() == '/') relayUrl_.pop_back();
  const auto scheme = relayUrl_.find("://");
  const auto path = scheme == std::string::npos ? std::string::npos : relayUrl_.find('/', scheme + 3);
  origin_ = relayUrl_.substr(0, path);
}

kit::UrlRequest RelayApi::uploadAttachment(const std::string& token, const std::string& to, ChatType chatType,
                                           const std::string& extension, kit::Data bytes) const {
  // `to` is a checked messaging name and `extension` letters and digits: nothing to escape.
  kit::UrlRequest upload = request(
      "POST", "/files?to=" + to + "&chat_type=" + std::to_string(static_cast<int>(chatType)) + "&ext=" + extension,
      token, {}, timing_.requestSeconds);
  upload.headers.set("Content-Type", "application/octet-stream");
  upload.body = std::move(bytes);
  return upload;
}

kit::UrlRequest RelayApi::downloadAttachment(const std::string& token, const std::string& url) const {
  kit::UrlRequest download = request("GET", "", token, {}, timing_.requestSeconds);
  download.url = url;
  return download;
}

void RelayApi::authorizeAttachmentFetch(kit::UrlRequest& request, const std::string& token) const {
  if (attachmentUrl(request.url) == request.url) authorize(request, token);
}

std::optional<std::string> RelayApi::attachmentUrl(const std::string& remoteUrl) const {
  const std::string files = relayUrl_.substr(origin_.size()) + "/files/";
  std::string path;
  if (remoteUrl.starts_with(relayUrl_ + "/files/")) {
    path = remoteUrl.substr(origin_.size());
  } else if (remoteUrl.starts_with(files)) {
    path = remoteUrl;
  } else {
    return std::nullopt;
  }
  if (!isAttachmentName(path.substr(files.size()))) return std::nullopt;
  return origin_ + path;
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

kit::UrlRequest RelayApi::readAck(const std::string& token, const std::string& to, const std::string& messageId) const {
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
  authorize(request, token);
  // A connection the service keeps open holds its whole request buffer until it times out, and a
  // poll's answer ends its connection anyway: leaving none open spares the service that memory and
  // lets it stop at once.
  request.headers.set("Connection", "close");
  if (!body.is_null()) {
    request.headers.set("Content-Type", "application/json");
    const std::string text = body.dump();
    request.body.assign(text.begin(), text.end());
  }
  return request;
}

void RelayApi::authorize(kit::UrlRequest& request, const std::string& token) {
  if (!token.empty()) request.headers.set("Authorization", "Bearer " + token);
}

}  // namespace services
