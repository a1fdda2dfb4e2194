#include "core/http/TrellHTTPClient.h"

#include <map>
#include <utility>

namespace {

std::map<std::string, std::shared_ptr<TrellHTTPClient>>& sharedClients() {
  static std::map<std::string, std::shared_ptr<TrellHTTPClient>> clients;
  return clients;
}

}  // namespace

std::shared_ptr<TrellHTTPClient> TrellHTTPClient::sharedClient() { return sharedClientWithIdentifier("master"); }

std::shared_ptr<TrellHTTPClient> TrellHTTPClient::sharedClientWithIdentifier(const std::string& identifier) {
  auto& client = sharedClients()[identifier];
  if (!client) client = std::make_shared<TrellHTTPClient>();
  return client;
}

void TrellHTTPClient::setBasicAuthWithUsername(const std::string& username, const std::string& password) {
  username_ = username;
  password_ = password;
}

void TrellHTTPClient::setValue(const std::string& value, const std::string& field) { headerFields_.set(field, value); }

std::shared_ptr<TrellHTTPRequest> TrellHTTPClient::GET(const std::string& path, const kit::Value& parameters,
                                                       TrellHTTPRequest::Completion completion) {
  return queueRequest(path, TrellHTTPMethod::GET, parameters, {}, nullptr, std::move(completion));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPClient::GET(const std::string& path, const kit::Value& parameters,
                                                       const std::string& savePath, TrellHTTPRequest::Progress progress,
                                                       TrellHTTPRequest::Completion completion) {
  return queueRequest(path, TrellHTTPMethod::GET, parameters, savePath, std::move(progress), std::move(completion));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPClient::POST(const std::string& path, const kit::Value& parameters,
                                                        TrellHTTPRequest::Completion completion) {
  return queueRequest(path, TrellHTTPMethod::POST, parameters, {}, nullptr, std::move(completion));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPClient::POST(const std::string& path, const kit::Value& parameters,
                                                        TrellHTTPRequest::Progress progress,
                                                        TrellHTTPRequest::Completion completion) {
  return queueRequest(path, TrellHTTPMethod::POST, parameters, {}, std::move(progress), std::move(completion));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPClient::PUT(const std::string& path, const kit::Value& parameters,
                                                       TrellHTTPRequest::Completion completion) {
  return queueRequest(path, TrellHTTPMethod::PUT, parameters, {}, nullptr, std::move(completion));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPClient::DELETE(const std::string& path, const kit::Value& parameters,
                                                          TrellHTTPRequest::Completion completion) {
  return queueRequest(path, TrellHTTPMethod::DELETE, parameters, {}, nullptr, std::move(completion));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPClient::HEAD(const std::string& path, const kit::Value& parameters,
                                                        TrellHTTPRequest::Completion completion) {
  return queueRequest(path, TrellHTTPMethod::HEAD, parameters, {}, nullptr, std::move(completion));
}

void TrellHTTPClient::cancelRequestsWithPath(const std::string& path) {
  for (const auto& request : runningRequests()) {
    if (request->requestPath == path) request->cancel();
  }
}

void TrellHTTPClient::cancelAllRequests() {
  for (const auto& request : runningRequests()) request->cancel();
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPClient::queueRequest(const std::string& path, TrellHTTPMethod method,
                                                                const kit::Value& parameters,
                                                                const std::string& savePath,
                                                                TrellHTTPRequest::Progress progress,
                                                                TrellHTTPRequest::Completion completion) {
  runningRequests();  // forgets the finished ones
  kit::Value merged = parameters;
  if (baseParameters.is_object() && !baseParameters.empty() && (parameters.is_object() || parameters.is_null())) {
    merged = baseParameters;
    if (parameters.is_object()) merged.update(parameters);
  }
  auto request =
      TrellHTTPRequest::create(basePath + path, method, merged, savePath, std::move(progress), std::move(completion));
  request->sendParametersAsJSON = sendParametersAsJSON;
  request->userAgent = userAgent;
  request->cachePolicy = cachePolicy;
  request->timeoutInterval = timeoutInterval;
  for (const auto& [field, value] : headerFields_) request->setValue(value, field);
  if (username_) request->signRequestWithUsername(*username_, password_);
  request->requestPath = path;
  request->client = weak_from_this();
  requests_.push_back(request);
  request->start();
  return request;
}

std::vector<std::shared_ptr<TrellHTTPRequest>> TrellHTTPClient::runningRequests() {
  std::vector<std::shared_ptr<TrellHTTPRequest>> running;
  std::erase_if(requests_, [&](const std::weak_ptr<TrellHTTPRequest>& weak) {
    auto request = weak.lock();
    if (!request || request->isFinished()) return true;
    running.push_back(std::move(request));
    return false;
  });
  return running;
}
