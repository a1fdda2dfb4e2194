#pragma once

#include <memory>
#include <optional>

#include "kit/net/UrlConnection.h"

namespace kit {

// Gathers one connection's response and body for UrlConnection::send. It owns itself and its
// connection until the connection ends, so the caller need keep nothing.
class SendDelegate final : public UrlConnectionDelegate {
  struct Key {};

 public:
  static void start(UrlRequest request, UrlConnection::Completion completion);

  SendDelegate(Key, UrlConnection::Completion completion);

  void didReceiveResponse(UrlConnection& connection, const UrlResponse& response) override;
  void didReceiveData(UrlConnection& connection, const Data& chunk) override;
  void didFinishLoading(UrlConnection& connection) override;
  void didFailWithError(UrlConnection& connection, const Error& error) override;

 private:
  void complete(const std::optional<UrlResponse>& response, const Data& data, const std::optional<Error>& error);

  UrlConnection::Completion completion_;
  std::shared_ptr<SendDelegate> self_;
  std::shared_ptr<UrlConnection> connection_;
  std::optional<UrlResponse> response_;
  Data data_;
};

}  // namespace kit
