#include "services/messaging/RelaySendQueue.h"

#include <utility>

#include "services/messaging/RelayExchange.h"

namespace services {

void RelaySendQueue::push(MakeRequest makeRequest, Done done) {
  items_.push_back({std::move(makeRequest), std::move(done)});
  sendNext();
}

void RelaySendQueue::sendNext() {
  if (current_ || draining_) return;  // a completion that queues more lands here
  draining_ = true;
  while (!items_.empty() && !current_) {
    if (auto request = items_.front().makeRequest()) {
      current_ = RelayExchange::start(std::move(*request), [weak = weak_from_this()](const RelayReply& reply) {
        if (const auto self = weak.lock()) self->sent(reply);
      });
      break;
    }
    const Done done = std::move(items_.front().done);
    items_.pop_front();
    if (done) done(MessagingError::make(MessagingErrorCode::notLoggedIn));
  }
  draining_ = false;
}

void RelaySendQueue::sent(const RelayReply& reply) {
  current_.reset();
  const Done done = std::move(items_.front().done);
  items_.pop_front();
  sendNext();
  if (done) done(reply.ok() ? std::nullopt : std::optional(reply.error()));
}

}  // namespace services
