/*
 * Builds the compose sheet with a send step that stores the message in the SMS outbox off the main
 * thread and answers on the main run loop.
 */
#include "services/sms/OutboxSmsComposer.h"

#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/RunLoop.h"
#include "services/sms/SmsComposeViewController.h"

namespace services {

OutboxSmsComposer::OutboxSmsComposer(std::filesystem::path outboxFile)
    : outbox_(std::move(outboxFile)), queue_(kit::DispatchQueue::serial("services.sms-outbox")) {}

std::shared_ptr<kit::ViewController> OutboxSmsComposer::makeComposer(TextMessage message,
                                                                     std::weak_ptr<MessageComposeDelegate> delegate) {
  auto send = [outbox = outbox_, queue = queue_](const TextMessage& sent, SmsComposeViewController::SendResult done) {
    // The time is read here, at the tap, not when the queue gets to the write.
    const double now = kit::RunLoop::main().clock()->now();
    // The serial queue keeps appends from several sheets in order and one at a time.
    queue->async([outbox, sent, now, done = std::move(done)]() mutable {
      const bool stored = outbox.append(sent, now).ok();
      kit::dispatchMain([done = std::move(done), stored] { done(stored); });
    });
  };
  return std::make_shared<SmsComposeViewController>(std::move(message), std::move(delegate), std::move(send));
}

}  // namespace services
