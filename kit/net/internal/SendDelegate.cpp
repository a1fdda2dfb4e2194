#include "kit/net/internal/SendDelegate.h"

namespace kit {

void SendDelegate::start(UrlRequest request, UrlConnection::Completion completion) {
  auto delegate = std::make_shared<SendDelegate>(Key{}, std::move(completion));
  delegate->self_ = delegate;
  delegate->connection_ = UrlConnection::create(std::move(request), delegate);
  delegate->connection_->start();
}

SendDelegate::SendDelegate(Key, UrlConnection::Completion completion) : completion_(std::move(completion)) {}

void SendDelegate::didReceiveResponse(UrlConnection&, const UrlResponse& response) { response_ = response; }

void SendDelegate::didReceiveData(UrlConnection&, const Data& chunk) {
  data_.insert(data_.end(), chunk.begin(), chunk.end());
}

void SendDelegate::didFinishLoading(UrlConnection&) { complete(response_, data_, std::nullopt); }

void SendDelegate::didFailWithError(UrlConnection&, const Error& error) { complete(std::nullopt, {}, error); }

void SendDelegate::complete(const std::optional<UrlResponse>& response, const Data& data,
                            const std::optional<Error>& error) {
  // Released when this returns: the connection is delivering and holds itself meanwhile.
  const auto keepAlive = std::move(self_);
  connection_.reset();
  completion_(response, data, error);
}

}  // namespace kit
