#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/TrellHTTPRequest.h"
#include "kit/net/HttpHeaders.h"

// Sends requests under one base path with shared settings: base parameters, basic
// authentication, header fields, user agent, cache policy and time-out are copied into every
// request it starts, and its requests can be cancelled by path or all together. Main thread only.
class TrellHTTPClient : public std::enable_shared_from_this<TrellHTTPClient> {
 public:
  // The client named "master".
  static std::shared_ptr<TrellHTTPClient> sharedClient();
  // One client per identifier, made on first use and kept for the life of the process.
  static std::shared_ptr<TrellHTTPClient> sharedClientWithIdentifier(const std::string& identifier);

  void setBasicAuthWithUsername(const std::string& username, const std::string& password);
  void setValue(const std::string& value, const std::string& field);

  std::shared_ptr<TrellHTTPRequest> GET(const std::string& path, const kit::Value& parameters,
                                        TrellHTTPRequest::Completion completion);
  std::shared_ptr<TrellHTTPRequest> GET(const std::string& path, const kit::Value& parameters,
                                        const std::string& savePath, TrellHTTPRequest::Progress progress,
                                        TrellHTTPRequest::Completion completion);
  std::shared_ptr<TrellHTTPRequest> POST(const std::string& path, const kit::Value& parameters,
                                         TrellHTTPRequest::Completion completion);
  std::shared_ptr<TrellHTTPRequest> POST(const std::string& path, const kit::Value& parameters,
                                         TrellHTTPRequest::Progress progress, TrellHTTPRequest::Completion completion);
  std::shared_ptr<TrellHTTPRequest> PUT(const std::string& path, const kit::Value& parameters,
                                        TrellHTTPRequest::Completion completion);
  std::shared_ptr<TrellHTTPRequest> DELETE(const std::string& path, const kit::Value& parameters,
                                           TrellHTTPRequest::Completion completion);
  std::shared_ptr<TrellHTTPRequest> HEAD(const std::string& path, const kit::Value& parameters,
                                         TrellHTTPRequest::Completion completion);

  // Cancelled requests never call their completions.
  void cancelRequestsWithPath(const std::string& path);
  void cancelAllRequests();

  std::string basePath;
  kit::Value baseParameters;  // a dictionary added to every request's; the request's own win
  std::optional<std::string> userAgent;
  bool sendParametersAsJSON = false;
  unsigned cachePolicy = 0;
  unsigned timeoutInterval = 0;

 private:
  std::shared_ptr<TrellHTTPRequest> queueRequest(const std::string& path, TrellHTTPMethod method,
                                                 const kit::Value& parameters, const std::string& savePath,
                                                 TrellHTTPRequest::Progress progress,
                                                 TrellHTTPRequest::Completion completion);
  // The requests started and not yet finished.
  std::vector<std::shared_ptr<TrellHTTPRequest>> runningRequests();

  std::optional<std::string> username_;
  std::string password_;
  kit::HttpHeaders headerFields_;
  std::vector<std::weak_ptr<TrellHTTPRequest>> requests_;
};
