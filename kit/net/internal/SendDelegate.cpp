#include "kit/net/internal/SendDelegate.h"

#include <set>
#include <utility>

#include "kit/net/UrlError.h"

namespace kit {
namespace {

// Detached exchanges, kept until they end. The list lives as long as the process and is never torn
// down, so a program that leaves with a request in flight neither leaks it nor ends connections
// during exit. Main thread only, like the connections.
std::set<std::shared_ptr<SendDelegate>>& detachedExchanges() {
  static auto* const exchanges = new std::set<std::shared_ptr<SendDelegate>>();
  return *exchanges;
}

}  // namespace

std::shared_ptr<SendDelegate> SendDelegate::start(UrlRequest request, UrlConnection::Completion completion) {
  auto delegate = std::make_shared<SendDelegate>(Key{}, std::move(completion));
  delegate->connection_ = UrlConnection::create(std::move(request), delegate);
  delegate->connection_->start();
  return delegate;
}

SendDelegate::SendDelegate(Key, UrlConnection::Completion completion) : completion_(std::move(completion)) {}

void SendDelegate::cancel() {
  completion_ = nullptr;
  detachedExchanges().erase(shared_from_this());
  if (const auto connection = std::exchange(connection_, nullptr)) connection->cancel();
}

void SendDelegate::keepUntilEnd() {
  if (connection_) detachedExchanges().insert(shared_from_this());
}

void SendDelegate::didReceiveResponse(UrlConnection&, const UrlResponse& response) { response_ = response; }

void SendDelegate::didReceiveData(UrlConnection&, const Data& chunk) {
  data_.insert(data_.end(), chunk.begin(), chunk.end());
}

void SendDelegate::didFinishLoading(UrlConnection& connection) {
  // libcurl ends an HTTP exchange that brought no response with an error of its own; should one
  // finish without, it is no reply.
  if (!response_) return complete(failure(urlError(UrlErrorBadServerResponse, connection.request().url)));
  complete(UrlReply{*std::exchange(response_, std::nullopt), std::exchange(data_, {})});
}

void SendDelegate::didFailWithError(UrlConnection&, const Error& error) { complete(failure(error)); }

void SendDelegate::complete(UrlResult result) {
  // The connection is delivering and holds this delegate meanwhile, so the completion may let
  // go of the exchange.
  detachedExchanges().erase(shared_from_this());
  connection_.reset();
  const auto completion = std::exchange(completion_, nullptr);
  if (completion) completion(std::move(result));
}

}  // namespace kit
