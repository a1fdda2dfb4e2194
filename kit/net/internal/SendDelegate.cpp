#include "kit/net/internal/SendDelegate.h"

#include <utility>

namespace kit {

std::shared_ptr<SendDelegate> SendDelegate::start(UrlRequest request, UrlConnection::Completion completion) {
  auto delegate = std::make_shared<SendDelegate>(Key{}, std::move(completion));
  delegate->connection_ = UrlConnection::create(std::move(request), delegate);
  delegate->connection_->start();
  return delegate;
}

SendDelegate::SendDelegate(Key, UrlConnection::Completion completion) : completion_(std::move(completion)) {}

void SendDelegate::cancel() {
  completion_ = nullptr;
  self_.reset();
  if (const auto connection = std::exchange(connection_, nullptr)) connection->cancel();
}

void SendDelegate::keepUntilEnd() {
  if (connection_) self_ = shared_from_this();
}

void SendDelegate::didReceiveResponse(UrlConnection&, const UrlResponse& response) { response_ = response; }

void SendDelegate::didReceiveData(UrlConnection&, const Data& chunk) {
  data_.insert(data_.end(), chunk.begin(), chunk.end());
}

void SendDelegate::didFinishLoading(UrlConnection&) { complete(std::nullopt); }

void SendDelegate::didFailWithError(UrlConnection&, const Error& error) { complete(error); }

void SendDelegate::complete(const std::optional<Error>& error) {
  // The connection is delivering and holds this delegate meanwhile, so the completion may let
  // go of the exchange.
  self_.reset();
  connection_.reset();
  const auto completion = std::exchange(completion_, nullptr);
  if (!completion) return;
  // On failure, no response and no body.
  if (error) return completion(std::nullopt, {}, error);
  completion(std::exchange(response_, std::nullopt), std::exchange(data_, {}), std::nullopt);
}

}  // namespace kit
