/*
 * Runs one relay session as a chain of steps on the main loop. poll() sends a request through
 * RelayExchange, and polled() passes the reply on to take(), logInAgain() or failed(). take()
 * keeps only the entries past the cursor and gives the messages to RelayAttachmentFetch. hand()
 * then delivers them to the inbox, moves the cursor and polls again. The token is guarded by
 * mutex_ so any thread can read it, and every step checks the atomic stopped_, so a stop() from
 * any thread ends the chain at its next step.
 */
#include "services/messaging/RelayConnection.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "services/messaging/MessagingInbox.h"
#include "services/messaging/RelayAttachmentFetch.h"
#include "services/messaging/RelayExchange.h"
#include "services/messaging/RelayMessageJson.h"

namespace services {

RelayConnection::RelayConnection(RelayApi api, Account account, std::string token, RelayCursor cursor,
                                 std::filesystem::path attachmentFolder, std::weak_ptr<MessagingInbox> inbox,
                                 Backoff backoff)
    : api_(std::move(api)),
      account_(std::move(account)),
      attachmentFolder_(std::move(attachmentFolder)),
      inbox_(std::move(inbox)),
      backoff_(backoff),
      token_(std::move(token)),
      cursor_(std::move(cursor)) {}

std::string RelayConnection::token() const {
  std::lock_guard lock(mutex_);
  return token_;
}

void RelayConnection::start() { poll(); }

void RelayConnection::stop() {
  // exchange() returns the previous value, so only the first call goes on and later calls return
  // at once.
  if (stopped_.exchange(true)) return;
  {
    std::lock_guard lock(mutex_);
    // Cleared at once so token() is empty right away, and any request built after this carries no
    // session.
    token_.clear();
  }
  // The exchange, fetch and timer are touched only on the main loop, so they are released there;
  // the strong capture keeps the connection alive until they are.
  kit::RunLoop::main().post([self = shared_from_this()] {
    if (self->exchange_) self->exchange_->cancel();
    self->exchange_.reset();
    self->fetch_.reset();
    if (self->retry_) self->retry_->invalidate();
    self->retry_.reset();
  });
}

void RelayConnection::poll() {
  if (stopped_) return;
  // After a notLoggedIn reply, even a retry timer that fires lands here, and polling waits for a
  // fresh token.
  if (needsLogin_) return logInAgain();
  exchange_ =
      RelayExchange::start(api_.poll(token(), cursor_.sequence()), [weak = weak_from_this()](const RelayReply& reply) {
        if (const auto self = weak.lock()) self->polled(reply);
      });
}

void RelayConnection::polled(const RelayReply& reply) {
  exchange_.reset();
  if (stopped_) return;
  if (reply.ok()) {
    // Resetting the count makes the next failure pause for firstSeconds again.
    failures_ = 0;
    report(ConnectionState::connected);
    return take(*reply);
  }
  if (reply.error().code == MessagingErrorCode::notLoggedIn) {
    needsLogin_ = true;  // the session expired, or the relay forgot it
    return logInAgain();
  }
  failed();
}

void RelayConnection::take(const kit::Value& page) {
  const kit::Value entries = page.value("messages", kit::Value());
  const std::int64_t latest = page.value("latest", std::int64_t{0});
  // For example, with the cursor at 40 and a page that holds no entries and has latest 3, the
  // cursor goes back to 0 and the next poll asks from the start.
  if ((!entries.is_array() || entries.empty()) && latest < cursor_.sequence()) {
    // The relay lost what it had and counts anew: all it holds now is new to this device.
    static_cast<void>(cursor_.moveTo(0));  // a position not kept only asks again after a restart
    return poll();
  }
  if (!entries.is_array()) return poll();
  std::int64_t last = cursor_.sequence();
  std::vector<Message> messages;
  std::vector<ReadAck> acks;
  for (const auto& entry : entries) {
    const std::int64_t sequence = entry.is_object() ? entry.value("sequence", std::int64_t{0}) : 0;
    // With the cursor at 10 and entries numbered 11, 11, 9 and 12, only 11 and 12 are taken. An
    // entry that is neither an ack nor a valid message still advances `last`, so it is passed over
    // and not asked for again.
    if (sequence <= last) continue;  // never twice, never backwards
    last = sequence;
    const kit::Value json = entry.value("message", kit::Value());
    if (auto ack = readAckFromRelayJson(json)) {
      acks.push_back(std::move(*ack));
    } else if (auto message = messageFromRelayJson(json)) {
      message->serviceSequence = sequence;
      messages.push_back(std::move(*message));
    }
  }
  // Nothing past the cursor: poll again at once, with no fetch.
  if (last == cursor_.sequence()) return poll();
  // The acks and `last` travel through the fetch, so the cursor moves only after the files are
  // fetched and the inbox has the entries.
  fetch_ = RelayAttachmentFetch::start(
      api_, token(), attachmentFolder_, std::move(messages),
      [weak = weak_from_this(), acks = std::move(acks), last](std::vector<Message> messages) {
        // Posted: the fetch may answer before start() returns.
        kit::RunLoop::main().post([weak, messages = std::move(messages), acks, last]() mutable {
          if (const auto self = weak.lock()) self->hand(std::move(messages), acks, last);
        });
      });
}

void RelayConnection::hand(std::vector<Message> messages, const std::vector<ReadAck>& acks, std::int64_t last) {
  fetch_.reset();
  if (stopped_) return;
  if (!messages.empty() || !acks.empty()) {
    const auto inbox = inbox_.lock();
    // The cursor is not moved, so these entries stay past the stored position on the relay.
    if (!inbox) return stop();  // nobody to hand them to: leave them for the next login
    if (!messages.empty()) inbox->receive(messages);
    if (!acks.empty()) inbox->receive(acks);
  }
  // The return value is ignored: the sequence moves in memory even when the file cannot be
  // written.
  static_cast<void>(cursor_.moveTo(last));  // a position not kept only asks again after a restart
  poll();
}

void RelayConnection::logInAgain() {
  exchange_ = RelayExchange::start(api_.login(account_.appKey, account_.userName, account_.password),
                                   [weak = weak_from_this()](const RelayReply& reply) {
                                     if (const auto self = weak.lock()) self->loggedInAgain(reply);
                                   });
}

void RelayConnection::loggedInAgain(const RelayReply& reply) {
  exchange_.reset();
  if (stopped_) return;
  // A successful reply that carries no token is treated like a failure below.
  const std::string token = reply.ok() ? reply->value("token", std::string()) : std::string();
  if (!token.empty()) {
    {
      std::lock_guard lock(mutex_);
      token_ = token;
    }
    needsLogin_ = false;
    return poll();
  }
  // A reply that succeeded without a token, or a relay that is unavailable, is retried after the
  // backoff pause. Any other refusal ends the session.
  if (reply.ok() || reply.error().code == MessagingErrorCode::serviceUnavailable) return failed();
  // The relay no longer takes the account (its password changed): the session is over, as
  // after a login elsewhere.
  stop();
  if (const auto inbox = inbox_.lock()) inbox->loggedInElsewhere();
}

void RelayConnection::failed() {
  ++failures_;
  report(ConnectionState::disconnected);
  // With firstSeconds 1 and longestSeconds 60, the pauses after failures 1 to 7 are 1, 2, 4, 8,
  // 16, 32 and then 60 (64 capped). The exponent is capped at 30 so pow stays finite.
  const double pause =
      std::min(backoff_.firstSeconds * std::pow(2.0, std::min(failures_ - 1, 30)), backoff_.longestSeconds);
  retry_ = kit::Timer::scheduled(pause, false, [weak = weak_from_this()](kit::Timer&) {
    if (const auto self = weak.lock()) self->poll();
  });
}

void RelayConnection::report(ConnectionState state) {
  // reported_ starts as connected, so the first success reports nothing and only the first failure
  // after it reports disconnected.
  if (state == reported_) return;
  reported_ = state;
  if (const auto inbox = inbox_.lock()) inbox->connectionChanged(state);
}

}  // namespace services
