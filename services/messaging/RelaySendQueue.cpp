/*
 * Queues items of one or more request steps and runs one request at a time. sendNext() starts the
 * front item's next step, answered() either keeps the answer for the following step or ends the
 * item, and finishFront() calls `done` only after the item is off the queue.
 */
#include "services/messaging/RelaySendQueue.h"

#include <utility>

#include "services/messaging/RelayExchange.h"

namespace services {

void RelaySendQueue::push(MakeRequest makeRequest, Done done) {
  // A single request becomes a one-step item that ignores the previous answer.
  push(std::vector<MakeStep>{[makeRequest = std::move(makeRequest)](const kit::Value&) { return makeRequest(); }},
       std::move(done));
}

void RelaySendQueue::push(std::vector<MakeStep> steps, Done done) {
  items_.push_back({std::deque<MakeStep>(steps.begin(), steps.end()), std::move(done)});
  sendNext();
}

void RelaySendQueue::sendNext() {
  if (current_ || draining_) return;  // a completion that queues more lands here
  draining_ = true;
  while (!items_.empty() && !current_) {
    Item& item = items_.front();
    // An item that has no steps left finishes with success.
    if (item.steps.empty()) {
      finishFront({});
      continue;
    }
    const MakeStep step = std::move(item.steps.front());
    item.steps.pop_front();
    if (auto request = step(previousAnswer_)) {
      current_ = RelayExchange::start(std::move(*request), [weak = weak_from_this()](const RelayReply& reply) {
        if (const auto self = weak.lock()) self->answered(reply);
      });
      break;
    }
    // A step that can no longer build its request ends its item as notLoggedIn, and the loop goes
    // on to the next item.
    finishFront(kit::failure(MessagingError::make(MessagingErrorCode::notLoggedIn)));
  }
  draining_ = false;
}

void RelaySendQueue::answered(const RelayReply& reply) {
  current_.reset();
  if (!reply.ok()) {
    finishFront(kit::failure(reply.error()));
  } else if (items_.front().steps.empty()) {
    finishFront({});
  } else {
    // Kept for the item's next step to build on.
    previousAnswer_ = *reply;
  }
  sendNext();
}

void RelaySendQueue::finishFront(MessagingResult<> outcome) {
  const Done done = std::move(items_.front().done);
  items_.pop_front();
  // Reset so the next item's first step receives null.
  previousAnswer_ = kit::Value();
  // The next item may start first: a completion that queues more finds the queue moving.
  if (done) done(std::move(outcome));
}

}  // namespace services
