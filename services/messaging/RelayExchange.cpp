/*
 * Turns a URL result into a RelayReply and offers two ways to send: start() answers through a
 * callback on the main loop, and perform() blocks a background thread until the main loop has the
 * answer or the wait times out.
 */
#include "services/messaging/RelayExchange.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "kit/foundation/JsonParse.h"
#include "kit/foundation/MainThread.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/UrlConnection.h"

namespace services {
namespace {

// Beyond the request's own time-out, which the connection enforces.
constexpr double kWaitMarginSeconds = 5;

MessagingError unavailable() { return MessagingError::make(MessagingErrorCode::serviceUnavailable); }

// The relay's refusal codes are the client's error codes.
MessagingError refusalOf(const kit::Value& body) {
  const auto code = body.is_object() ? body.value("code", 0) : 0;
  // Any code outside this list becomes serviceUnavailable, so callers only ever see the refusals
  // listed here.
  switch (static_cast<MessagingErrorCode>(code)) {
    case MessagingErrorCode::invalidAppKey:
    case MessagingErrorCode::invalidUserName:
    case MessagingErrorCode::authenticationFailed:
    case MessagingErrorCode::reservedUserName:
    case MessagingErrorCode::notLoggedIn:
    case MessagingErrorCode::recipientNotFound:
    case MessagingErrorCode::groupNotFound:
    case MessagingErrorCode::notGroupMember:
    case MessagingErrorCode::unsupportedChatType:
    case MessagingErrorCode::invalidMessage: return MessagingError::make(static_cast<MessagingErrorCode>(code));
    default: return unavailable();
  }
}

RelayReply replyOf(const kit::UrlResult& result) {
  if (!result) return kit::failure(unavailable());
  kit::Value body = kit::parseJson(result->data);
  // A body that is not JSON becomes null, so a non-200 status gives serviceUnavailable.
  if (body.is_discarded()) body = kit::Value();
  if (result->response.statusCode != 200) return kit::failure(refusalOf(body));
  // A 200 status with a body that is not an object still counts as no usable answer.
  if (!body.is_object()) return kit::failure(unavailable());
  return body;
}

// Shared by the waiting thread and the main loop; `reply` is guarded by `mutex`.
struct PendingReply {
  std::mutex mutex;
  std::condition_variable answered;
  std::optional<RelayReply> reply;
  std::shared_ptr<RelayExchange> exchange;  // main loop only
};

}  // namespace

std::shared_ptr<RelayExchange> RelayExchange::start(kit::UrlRequest request, Completion completion) {
  auto exchange = std::make_shared<RelayExchange>(Key{});
  // A failed connection is the relay being unavailable, whatever the transport's error.
  exchange->exchange_ = kit::UrlConnection::send(
      std::move(request),
      [completion = std::move(completion)](const kit::UrlResult& result) { completion(replyOf(result)); });
  return exchange;
}

RelayReply RelayExchange::perform(kit::UrlRequest request) {
  kit::assertOffMainThread("RelayExchange::perform");
  // For example, a request with a 30 s time-out is waited for at most 35 s.
  const double waitSeconds = request.timeoutInterval + kWaitMarginSeconds;
  auto pending = std::make_shared<PendingReply>();
  auto& loop = kit::RunLoop::main();
  loop.post([pending, request = std::move(request)]() mutable {
    // The completion holds the pending state weakly, so an answer that arrives after everything is
    // released is dropped.
    pending->exchange = start(std::move(request), [weak = std::weak_ptr(pending)](const RelayReply& reply) {
      const auto waiting = weak.lock();
      if (!waiting) return;
      {
        std::lock_guard lock(waiting->mutex);
        waiting->reply = reply;
      }
      waiting->answered.notify_all();
    });
  });
  std::unique_lock lock(pending->mutex);
  // The predicate makes spurious wake-ups harmless; the wait ends when a reply is set or the time
  // runs out.
  pending->answered.wait_for(lock, std::chrono::duration<double>(waitSeconds),
                             [&] { return pending->reply.has_value(); });
  // The exchange belongs to the main loop: let it go there.
  loop.post([pending] { pending->exchange.reset(); });
  // Still under the lock, so a reply arriving now either is seen here or is ignored.
  if (pending->reply) return *pending->reply;
  return kit::failure(unavailable());
}

}  // namespace services
