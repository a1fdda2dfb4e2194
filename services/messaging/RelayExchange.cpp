#include "services/messaging/RelayExchange.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "kit/foundation/JsonParse.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/UrlConnection.h"

namespace services {
namespace {

// Beyond the request's own time-out, which the connection enforces.
constexpr double kWaitMarginSeconds = 5;

MessagingError unavailable() { return MessagingError::make(MessagingErrorCode::ServiceUnavailable); }

// The relay's refusal codes are the client's error codes.
MessagingError refusalOf(const kit::Value& body) {
  const auto code = body.is_object() ? body.value("code", 0) : 0;
  switch (static_cast<MessagingErrorCode>(code)) {
    case MessagingErrorCode::InvalidAppKey:
    case MessagingErrorCode::InvalidUserName:
    case MessagingErrorCode::AuthenticationFailed:
    case MessagingErrorCode::ReservedUserName:
    case MessagingErrorCode::NotLoggedIn:
    case MessagingErrorCode::RecipientNotFound:
    case MessagingErrorCode::GroupNotFound:
    case MessagingErrorCode::NotGroupMember:
    case MessagingErrorCode::UnsupportedChatType:
    case MessagingErrorCode::InvalidMessage: return MessagingError::make(static_cast<MessagingErrorCode>(code));
    default: return unavailable();
  }
}

RelayReply replyOf(const std::optional<kit::UrlResponse>& response, const kit::Data& data) {
  if (!response) return {kit::Value(), unavailable()};
  kit::Value body = kit::parseJson(data);
  if (body.is_discarded()) body = kit::Value();
  if (response->statusCode != 200) return {kit::Value(), refusalOf(body)};
  if (!body.is_object()) return {kit::Value(), unavailable()};
  return {std::move(body), std::nullopt};
}

struct PendingReply {
  std::mutex mutex;
  std::condition_variable answered;
  std::optional<RelayReply> reply;
  std::shared_ptr<RelayExchange> exchange;  // main loop only
};

}  // namespace

std::shared_ptr<RelayExchange> RelayExchange::start(kit::UrlRequest request, Completion completion) {
  auto exchange = std::make_shared<RelayExchange>(Key{});
  // A failed connection has no response: replyOf answers ServiceUnavailable.
  exchange->exchange_ = kit::UrlConnection::send(
      std::move(request),
      [completion = std::move(completion)](const std::optional<kit::UrlResponse>& response, const kit::Data& data,
                                           const std::optional<kit::Error>&) { completion(replyOf(response, data)); });
  return exchange;
}

RelayReply RelayExchange::perform(kit::UrlRequest request, bool onMainThread) {
  const double waitSeconds = request.timeoutInterval + kWaitMarginSeconds;
  auto pending = std::make_shared<PendingReply>();
  auto begin = [pending, request = std::move(request)]() mutable {
    pending->exchange = start(std::move(request), [weak = std::weak_ptr(pending)](const RelayReply& reply) {
      const auto waiting = weak.lock();
      if (!waiting) return;
      {
        std::lock_guard lock(waiting->mutex);
        waiting->reply = reply;
      }
      waiting->answered.notify_all();
    });
  };
  const auto answered = [&] {
    std::lock_guard lock(pending->mutex);
    return pending->reply.has_value();
  };

  auto& loop = kit::RunLoop::main();
  if (onMainThread) {
    begin();
    loop.runUntil(answered, waitSeconds);
  } else {
    loop.post(std::move(begin));
    std::unique_lock lock(pending->mutex);
    pending->answered.wait_for(lock, std::chrono::duration<double>(waitSeconds),
                               [&] { return pending->reply.has_value(); });
  }
  // The exchange belongs to the main loop: let it go there.
  loop.post([pending] { pending->exchange.reset(); });
  std::lock_guard lock(pending->mutex);
  return pending->reply.value_or(RelayReply{kit::Value(), unavailable()});
}

}  // namespace services
