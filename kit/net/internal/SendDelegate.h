#pragma once

#include <memory>
#include <optional>

#include "kit/net/UrlConnection.h"

namespace kit {

// Gathers one connection's response and body for UrlConnection::send and hands them to the
// completion. The UrlExchange that the caller keeps owns it, and it owns its connection.
class SendDelegate final : public UrlConnectionDelegate, public std::enable_shared_from_this<SendDelegate> {
  struct Key {};

 public:
  static std::shared_ptr<SendDelegate> start(UrlRequest request, UrlConnection::Completion completion);

  SendDelegate(Key, UrlConnection::Completion completion);

  // No completion after this, even for an answer already on its way.
  void cancel();
  // Stays alive until the connection ends (a detached exchange).
  void keepUntilEnd();

  void didReceiveResponse(UrlConnection& connection, const UrlResponse& response) override;
  void didReceiveData(UrlConnection& connection, const Data& chunk) override;
  void didFinishLoading(UrlConnection& connection) override;
  void didFailWithError(UrlConnection& connection, const Error& error) override;

 private:
  void complete(UrlResult result);

  UrlConnection::Completion completion_;
  std::shared_ptr<UrlConnection> connection_;
  std::optional<UrlResponse> response_;
  Data data_;
};

}  // namespace kit
