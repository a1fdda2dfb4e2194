#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/http/TrellHTTPMethod.h"
#include "core/http/TrellHTTPResult.h"
#include "kit/foundation/Data.h"
#include "kit/foundation/Error.h"
#include "kit/foundation/Value.h"
#include "kit/net/UrlConnectionDelegate.h"
#include "kit/net/UrlRequest.h"
#include "kit/net/UrlResponse.h"

namespace kit {
class DispatchGroup;
class DispatchQueue;
class Timer;
class UrlConnection;
}  // namespace kit

class TrellHTTPClient;

// One HTTP exchange: builds the request and its body from parameters, sends it, collects and
// decodes the body (every body is read as JSON; one that is not a JSON object arrives as
// {"msg": body text}), reports status 500 as a failure, enforces its own time-out and calls its
// completion once on the main thread with the reply or the failure, unless it was cancelled. Start and cancel on the
// main thread. A running request keeps itself alive until it finishes.
class TrellHTTPRequest : public kit::UrlConnectionDelegate, public std::enable_shared_from_this<TrellHTTPRequest> {
  struct Key {};

 public:
  using Completion = std::function<void(const TrellHTTPResult& result)>;
  // Upload or download progress: the fraction done (-1 when the size is unknown) and the total.
  using Progress = std::function<void(float fraction, double total)>;

  enum class State : unsigned { ready = 0, executing = 1, finished = 2 };

  // Made and started at once.
  static std::shared_ptr<TrellHTTPRequest> GET(const std::string& address, const kit::Value& parameters,
                                               Completion completion);
  // Writes the body to `savePath` instead of decoding it.
  static std::shared_ptr<TrellHTTPRequest> GET(const std::string& address, const kit::Value& parameters,
                                               const std::string& savePath, Progress progress, Completion completion);
  static std::shared_ptr<TrellHTTPRequest> POST(const std::string& address, const kit::Value& parameters,
                                                Completion completion);
  static std::shared_ptr<TrellHTTPRequest> POST(const std::string& address, const kit::Value& parameters,
                                                Progress progress, Completion completion);
  static std::shared_ptr<TrellHTTPRequest> PUT(const std::string& address, const kit::Value& parameters,
                                               Completion completion);
  static std::shared_ptr<TrellHTTPRequest> DELETE(const std::string& address, const kit::Value& parameters,
                                                  Completion completion);
  static std::shared_ptr<TrellHTTPRequest> HEAD(const std::string& address, const kit::Value& parameters,
                                                Completion completion);

  // Made ready, not started. Parameters: a dictionary of texts, numbers and data (binary values
  // make a multipart body), or with sendParametersAsJSON also an array; null for none.
  static std::shared_ptr<TrellHTTPRequest> create(const std::string& address, TrellHTTPMethod method,
                                                  const kit::Value& parameters, const std::string& savePath,
                                                  Progress progress, Completion completion);
  static std::shared_ptr<TrellHTTPRequest> create(const std::string& address, TrellHTTPMethod method,
                                                  const kit::Value& parameters, Completion completion);

  // The user agent of every later request that has none of its own.
  static void setDefaultUserAgent(const std::string& userAgent);
  static std::optional<std::string> defaultUserAgent();
  // 20 seconds unless set.
  static void setDefaultTimeoutInterval(double seconds);
  static double defaultTimeoutInterval();
  // Requests started and not yet finished.
  static int runningRequestCount();

  TrellHTTPRequest(Key, const std::string& address, TrellHTTPMethod method, kit::Value parameters, std::string savePath,
                   Progress progress, Completion completion);
  ~TrellHTTPRequest() override;
  TrellHTTPRequest(const TrellHTTPRequest&) = delete;
  TrellHTTPRequest& operator=(const TrellHTTPRequest&) = delete;

  // Parameters of the wrong shape throw std::invalid_argument (a caller's programming error).
  void start();
  // While executing: the request finishes without calling its completion.
  void cancel();

  bool isConcurrent() const { return true; }
  bool isExecuting() const { return state() == State::executing; }
  bool isFinished() const { return state() == State::finished; }
  bool isCancelled() const;
  State state() const;

  void setValue(const std::string& value, const std::string& field);
  // "Authorization: Basic " with the Base64 of "user:password".
  void signRequestWithUsername(const std::string& username, const std::string& password);

  // Settable before start.
  std::optional<std::string> userAgent;
  bool sendParametersAsJSON = false;
  unsigned cachePolicy = 0;
  unsigned timeoutInterval = 0;  // whole seconds; 0: the class default
  std::string requestPath;       // set by TrellHTTPClient
  std::weak_ptr<TrellHTTPClient> client;

  const kit::UrlRequest& operationRequest() const { return operationRequest_; }
  const kit::Value& operationParameters() const { return operationParameters_; }
  const std::optional<kit::UrlResponse>& operationURLResponse() const { return operationURLResponse_; }
  const std::string& operationSavePath() const { return operationSavePath_; }

  // Connection events (main run loop).
  void didReceiveResponse(kit::UrlConnection& connection, const kit::UrlResponse& response) override;
  void didReceiveData(kit::UrlConnection& connection, const kit::Data& chunk) override;
  void didSendBodyData(kit::UrlConnection& connection, std::int64_t bytesWritten, std::int64_t totalBytesWritten,
                       std::int64_t totalBytesExpectedToWrite) override;
  void didFinishLoading(kit::UrlConnection& connection) override;
  void didFailWithError(kit::UrlConnection& connection, const kit::Error& error) override;

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void setState(State state);
  void requestTimeout();
  // The exchange's body, or why it failed with what body it had; the response is added at completion.
  using BodyResult = kit::Result<kit::Value, TrellHTTPFailure>;
  // Only the first completion counts: the time-out and the connection's end can both arrive.
  void complete(BodyResult body);
  // A status 500 fails whatever its body says.
  TrellHTTPResult withResponse(BodyResult body) const;
  void finish();
  kit::Error failure(int code, const char* description) const;
  // On the serial queue: the body decoded, or the download's file closed.
  BodyResult decodeBody();

  const TrellHTTPMethod method_;
  kit::UrlRequest operationRequest_;
  kit::Value operationParameters_;
  std::string operationSavePath_;
  std::optional<kit::UrlResponse> operationURLResponse_;
  Completion operationCompletionBlock_;
  Progress operationProgressBlock_;

  // Touched only on saveDataDispatchQueue_ once the request runs.
  kit::Data operationData_;
  std::unique_ptr<std::FILE, FileCloser> operationFileHandle_;

  std::shared_ptr<kit::DispatchQueue> saveDataDispatchQueue_;
  std::unique_ptr<kit::DispatchGroup> saveDataDispatchGroup_;
  std::shared_ptr<kit::UrlConnection> operationConnection_;
  std::shared_ptr<kit::Timer> timeoutTimer_;
  std::shared_ptr<TrellHTTPRequest> keepAlive_;  // from start to finish

  float expectedContentLength_ = 0;
  float receivedContentLength_ = 0;
  bool completing_ = false;

  mutable std::mutex stateMutex_;
  State state_ = State::ready;
  bool cancelled_ = false;
};
