/*
 * Runs one HTTP exchange on top of the kit's URL connection. The static shortcuts create a request
 * and start it at once; start builds the body and headers, keeps the request alive through
 * keepAlive_ and opens the connection, which reports back through the did… events. Body chunks are
 * appended, or written to the save file, on a private serial queue inside a dispatch group, so the
 * end of loading decodes only after every chunk is in. The first of the time-out, a transport
 * error or the decoded body goes through complete, then finish.
 */
#include "core/http/TrellHTTPRequest.h"

#include <atomic>
#include <utility>

#include "core/http/TrellHTTPBody.h"
#include "core/text/DataBase64.h"
#include "core/text/Utf8Text.h"
#include "kit/foundation/Dispatch.h"
#include "kit/foundation/JsonParse.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "kit/net/UrlConnection.h"
#include "kit/net/UrlError.h"

namespace {

// Shared by every request in the process; runningRequests is atomic so runningRequestCount can
// read it without a lock.
struct ClassDefaults {
  std::optional<std::string> userAgent;
  double timeoutInterval = 20.0;
  std::atomic<int> runningRequests{0};
};

// A function-local static is built on its first call, so the 20-second default holds until
// setDefaultTimeoutInterval replaces it.
ClassDefaults& classDefaults() {
  static ClassDefaults defaults;
  return defaults;
}

// What the platform's JSON reader reports for a body it cannot read.
kit::Error jsonParseError() {
  // The same error is used for a body that is not UTF-8 and for text that does not parse, so
  // callers meet one error for both.
  return {"NSCocoaErrorDomain", 3840, "The data couldn’t be read because it isn’t in the correct format.", {}};
}

}  // namespace

// Requests are always owned by a shared_ptr from make_shared, which start, the timer and the
// connection events need for shared_from_this and weak_from_this.
std::shared_ptr<TrellHTTPRequest> TrellHTTPRequest::create(const std::string& address, TrellHTTPMethod method,
                                                           const kit::Value& parameters, const std::string& savePath,
                                                           Progress progress, Completion completion) {
  return std::make_shared<TrellHTTPRequest>(Key{}, address, method, parameters, savePath, std::move(progress),
                                            std::move(completion));
}

// No save path and no progress block, so the body is collected in memory and decoded.
std::shared_ptr<TrellHTTPRequest> TrellHTTPRequest::create(const std::string& address, TrellHTTPMethod method,
                                                           const kit::Value& parameters, Completion completion) {
  return create(address, method, parameters, {}, nullptr, std::move(completion));
}

namespace {

// The caller may drop the returned pointer; from start the request holds itself through keepAlive_
// until it finishes.
std::shared_ptr<TrellHTTPRequest> started(std::shared_ptr<TrellHTTPRequest> request) {
  request->start();
  return request;
}

}  // namespace

std::shared_ptr<TrellHTTPRequest> TrellHTTPRequest::GET(const std::string& address, const kit::Value& parameters,
                                                        Completion completion) {
  return started(create(address, TrellHTTPMethod::GET, parameters, std::move(completion)));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPRequest::GET(const std::string& address, const kit::Value& parameters,
                                                        const std::string& savePath, Progress progress,
                                                        Completion completion) {
  return started(
      create(address, TrellHTTPMethod::GET, parameters, savePath, std::move(progress), std::move(completion)));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPRequest::POST(const std::string& address, const kit::Value& parameters,
                                                         Completion completion) {
  return started(create(address, TrellHTTPMethod::POST, parameters, std::move(completion)));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPRequest::POST(const std::string& address, const kit::Value& parameters,
                                                         Progress progress, Completion completion) {
  return started(create(address, TrellHTTPMethod::POST, parameters, {}, std::move(progress), std::move(completion)));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPRequest::PUT(const std::string& address, const kit::Value& parameters,
                                                        Completion completion) {
  return started(create(address, TrellHTTPMethod::PUT, parameters, std::move(completion)));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPRequest::DELETE(const std::string& address, const kit::Value& parameters,
                                                           Completion completion) {
  return started(create(address, TrellHTTPMethod::DELETE, parameters, std::move(completion)));
}

std::shared_ptr<TrellHTTPRequest> TrellHTTPRequest::HEAD(const std::string& address, const kit::Value& parameters,
                                                         Completion completion) {
  return started(create(address, TrellHTTPMethod::HEAD, parameters, std::move(completion)));
}

void TrellHTTPRequest::setDefaultUserAgent(const std::string& userAgent) { classDefaults().userAgent = userAgent; }

std::optional<std::string> TrellHTTPRequest::defaultUserAgent() { return classDefaults().userAgent; }

void TrellHTTPRequest::setDefaultTimeoutInterval(double seconds) { classDefaults().timeoutInterval = seconds; }

double TrellHTTPRequest::defaultTimeoutInterval() { return classDefaults().timeoutInterval; }

int TrellHTTPRequest::runningRequestCount() { return classDefaults().runningRequests.load(); }

// Each request gets its own serial queue and dispatch group, so writes from different requests
// never share an order.
TrellHTTPRequest::TrellHTTPRequest(Key, const std::string& address, TrellHTTPMethod method, kit::Value parameters,
                                   std::string savePath, Progress progress, Completion completion)
    : method_(method),
      operationParameters_(std::move(parameters)),
      operationSavePath_(std::move(savePath)),
      operationCompletionBlock_(std::move(completion)),
      operationProgressBlock_(std::move(progress)),
      saveDataDispatchQueue_(kit::DispatchQueue::serial("TrellHTTPRequest")),
      saveDataDispatchGroup_(std::make_unique<kit::DispatchGroup>()) {
  operationRequest_.url = address;
  // An unknown method number keeps the URL request's default.
  if (const char* name = methodName(method)) operationRequest_.method = name;
}

// Reached only once no keepAlive_ remains; the timer and the connection are stopped so neither
// calls back into a destroyed object.
TrellHTTPRequest::~TrellHTTPRequest() {
  if (timeoutTimer_) timeoutTimer_->invalidate();
  if (operationConnection_) operationConnection_->cancel();
}

bool TrellHTTPRequest::isCancelled() const {
  std::lock_guard lock(stateMutex_);
  return cancelled_;
}

TrellHTTPRequest::State TrellHTTPRequest::state() const {
  std::lock_guard lock(stateMutex_);
  return state_;
}

void TrellHTTPRequest::setState(State state) {
  std::lock_guard lock(stateMutex_);
  state_ = state;
}

void TrellHTTPRequest::setValue(const std::string& value, const std::string& field) {
  operationRequest_.headers.set(field, value);
}

void TrellHTTPRequest::signRequestWithUsername(const std::string& username, const std::string& password) {
  // Joins the two with ":" and passes a line length of 0 to the Base64 encoder, so the header
  // value is "Basic " followed by the encoding.
  const std::string credentials = base64EncodingWithLineLength(kit::dataFromString(username + ":" + password), 0);
  setValue("Basic " + credentials, "Authorization");
}

// Runs only once: any state but ready returns at once. A request that is cancelled while still
// ready is finished here without being sent; finish then leaves the running count alone, because
// keepAlive_ was never set.
void TrellHTTPRequest::start() {
  if (state() != State::ready) return;
  if (isCancelled()) {
    finish();
    return;
  }
  // Null parameters leave the URL, the Content-Type and the body as they are.
  if (!operationParameters_.is_null()) {
    TrellHTTPBody body =
        TrellHTTPBody::make(method_, operationParameters_, sendParametersAsJSON, kit::RunLoop::main().now());
    // The query is added with "?" to the address as given, for example "a/b" with query "x=1"
    // becomes "a/b?x=1".
    if (!body.query.empty()) operationRequest_.url += "?" + body.query;
    if (!body.contentType.empty()) operationRequest_.headers.set("Content-Type", body.contentType);
    operationRequest_.body = std::move(body.bytes);
  }
  // The request's own user agent wins over the class default, and with neither no User-Agent
  // header is set.
  if (userAgent) {
    operationRequest_.headers.set("User-Agent", *userAgent);
  } else if (const auto fallback = defaultUserAgent()) {
    operationRequest_.headers.set("User-Agent", *fallback);
  }

  // Taken before the connection is created, because the connection only gets a weak pointer and
  // the request must outlive this call.
  keepAlive_ = shared_from_this();
  ++classDefaults().runningRequests;
  setState(State::executing);

  // A save file that cannot be opened fails the exchange at once through complete, before any
  // connection is made; the state is already executing, so the completion runs.
  if (!operationSavePath_.empty()) {
    operationFileHandle_.reset(std::fopen(operationSavePath_.c_str(), "wb"));
    if (!operationFileHandle_) {
      complete(kit::failure(TrellHTTPFailure{
          kit::Error{"NSCocoaErrorDomain", 512, "The file couldn’t be saved.", operationRequest_.url}, nullptr, {}}));
      return;
    }
    // The platform's default limit is on idle time; the kit's is on the whole exchange, which
    // would cut long downloads short.
    operationRequest_.timeoutInterval = 0;
  } else {
    // A timeoutInterval of 0 means the class default: with 0 and the default untouched the timer
    // fires after 20.0 seconds, and with 45 it fires after 45.
    const double seconds = timeoutInterval > 0 ? timeoutInterval : defaultTimeoutInterval();
    // The timer holds only a weak pointer, so a pending time-out never keeps a finished request
    // alive.
    std::weak_ptr<TrellHTTPRequest> weak = weak_from_this();
    timeoutTimer_ = kit::Timer::scheduled(seconds, false, [weak](kit::Timer&) {
      if (const auto request = weak.lock()) request->requestTimeout();
    });
    operationRequest_.timeoutInterval = seconds;
  }
  // The unsigned policy is passed to the URL request as its int value, unchanged.
  operationRequest_.cachePolicy = static_cast<int>(cachePolicy);

  operationConnection_ = kit::UrlConnection::create(operationRequest_, weak_from_this());
  operationConnection_->start();
}

// Does nothing unless executing. The flag set under the mutex makes any later complete skip the
// completion, and finish stops the connection so no further events arrive.
void TrellHTTPRequest::cancel() {
  if (!isExecuting()) return;
  {
    std::lock_guard lock(stateMutex_);
    cancelled_ = true;
  }
  if (timeoutTimer_) timeoutTimer_->invalidate();
  finish();
}

// A new response resets the received count, so progress starts again from 0 for this response's
// body.
void TrellHTTPRequest::didReceiveResponse(kit::UrlConnection&, const kit::UrlResponse& response) {
  expectedContentLength_ = static_cast<float>(response.expectedContentLength);
  operationURLResponse_ = response;
  receivedContentLength_ = 0;
}

void TrellHTTPRequest::didReceiveData(kit::UrlConnection&, const kit::Data& chunk) {
  auto self = shared_from_this();
  // The chunk is copied into the task and self is captured, so the write still happens if the
  // connection and the request's other owners let go first.
  saveDataDispatchGroup_->async(saveDataDispatchQueue_, [self, chunk] {
    if (self->operationFileHandle_) {
      std::fwrite(chunk.data(), 1, chunk.size(), self->operationFileHandle_.get());
    } else if (self->operationSavePath_.empty()) {
      self->operationData_.insert(self->operationData_.end(), chunk.begin(), chunk.end());
    }
  });
  // Progress runs on the calling thread, independently of the queued write.
  if (!operationProgressBlock_) return;
  if (expectedContentLength_ == -1) {
    operationProgressBlock_(-1, -1);
    return;
  }
  receivedContentLength_ += static_cast<float>(chunk.size());
  // The fraction is received bytes over expected bytes; two 512-byte chunks of an expected 2048
  // report 0.5 and 2048.
  operationProgressBlock_(receivedContentLength_ / expectedContentLength_, expectedContentLength_);
}

void TrellHTTPRequest::didSendBodyData(kit::UrlConnection&, std::int64_t, std::int64_t totalBytesWritten,
                                       std::int64_t totalBytesExpectedToWrite) {
  // Only POST reports upload progress; a total of 0 or less is skipped, which also avoids a
  // division by zero.
  if (!operationProgressBlock_ || method_ != TrellHTTPMethod::POST || totalBytesExpectedToWrite <= 0) return;
  operationProgressBlock_(static_cast<float>(totalBytesWritten) / static_cast<float>(totalBytesExpectedToWrite),
                          static_cast<double>(totalBytesExpectedToWrite));
}

void TrellHTTPRequest::didFinishLoading(kit::UrlConnection&) {
  auto self = shared_from_this();
  // notify runs after every queued chunk task of the group, so decodeBody sees the whole body or
  // the closed file; the result is then handed to the main thread for complete.
  saveDataDispatchGroup_->notify(saveDataDispatchQueue_, [self] {
    kit::dispatchMain([self, body = self->decodeBody()]() mutable { self->complete(std::move(body)); });
  });
}

void TrellHTTPRequest::didFailWithError(kit::UrlConnection&, const kit::Error& error) {
  complete(kit::failure(TrellHTTPFailure{error, nullptr, {}}));
}

// Download: the file is closed and the body is null. Otherwise, text that is not UTF-8 fails with
// an empty object, and text that does not parse fails with {"msg": text}. JSON that is not an
// object, such as [1,2], succeeds as {"msg": "[1,2]"}, and an object is returned as it is.
TrellHTTPRequest::BodyResult TrellHTTPRequest::decodeBody() {
  if (!operationSavePath_.empty()) {
    operationFileHandle_.reset();
    return kit::Value(nullptr);
  }
  const std::string text = kit::stringFromData(operationData_);
  if (!Utf8Text::isValid(text)) return kit::failure(TrellHTTPFailure{jsonParseError(), kit::Value::object(), {}});
  kit::Value parsed = kit::parseJson(text);
  if (parsed.is_discarded()) return kit::failure(TrellHTTPFailure{jsonParseError(), kit::Value{{"msg", text}}, {}});
  if (!parsed.is_object()) return kit::Value{{"msg", text}};
  return parsed;
}

void TrellHTTPRequest::requestTimeout() {
  complete(kit::failure(TrellHTTPFailure{failure(kit::UrlErrorTimedOut, "The operation timed out."), nullptr, {}}));
}

void TrellHTTPRequest::complete(BodyResult body) {
  // completing_ is checked first and set before the callback, so a second completion, even one
  // arriving while the first callback still runs with the state at executing, is ignored.
  if (completing_ || state() != State::executing) return;
  completing_ = true;
  if (timeoutTimer_) timeoutTimer_->invalidate();
  // A cancelled request still finishes, but its completion is not called.
  if (!isCancelled() && operationCompletionBlock_) operationCompletionBlock_(withResponse(std::move(body)));
  finish();
}

// The response is attached here, at completion time, so an early failure such as a time-out
// carries whatever response had arrived by then.
TrellHTTPResult TrellHTTPRequest::withResponse(BodyResult body) const {
  if (!body) {
    TrellHTTPFailure failed = std::move(body).error();
    failed.response = operationURLResponse_;
    return kit::failure(std::move(failed));
  }
  // A status of 500 turns a successful decode into a failure that still carries the body and the
  // response, so replyBody can read the server's message.
  if (operationURLResponse_ && operationURLResponse_->statusCode == 500) {
    return kit::failure(TrellHTTPFailure{failure(kit::UrlErrorBadServerResponse, "Bad Server Response."),
                                         std::move(body).value(), operationURLResponse_});
  }
  return TrellHTTPReply{std::move(body).value(), operationURLResponse_};
}

// Safe to call more than once: the finished state makes later calls return at once.
void TrellHTTPRequest::finish() {
  if (state() == State::finished) return;
  // Only a started request took keepAlive_ and raised the running count, so only it lowers the
  // count.
  const bool wasRunning = keepAlive_ != nullptr;
  if (operationConnection_) {
    operationConnection_->cancel();
    operationConnection_.reset();
  }
  if (timeoutTimer_) timeoutTimer_->invalidate();
  if (!operationSavePath_.empty()) {
    // Writes may still be queued; close after them.
    auto self = shared_from_this();
    saveDataDispatchQueue_->async([self] { self->operationFileHandle_.reset(); });
  }
  if (wasRunning) --classDefaults().runningRequests;
  setState(State::finished);
  // keepAlive_ is cleared, but this local holds the reference until the function returns, so the
  // object is not destroyed while finish is still running; after that the request may be freed.
  const auto releasedAtReturn = std::move(keepAlive_);
}

// Builds an error in the URL error domain that carries the request's URL.
kit::Error TrellHTTPRequest::failure(int code, const char* description) const {
  return {kit::kUrlErrorDomain, code, description, operationRequest_.url};
}
