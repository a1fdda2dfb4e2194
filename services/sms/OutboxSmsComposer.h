#pragma once

#include <filesystem>
#include <memory>

#include "services/SmsComposer.h"
#include "services/sms/SmsOutbox.h"

namespace kit {
class DispatchQueue;
}

namespace services {

// The composer of this machine: its sheet's sends are appended to an outbox file, written on a
// serial queue. Whether the device can send text is settable, as devices without a phone differ.
class OutboxSmsComposer final : public SmsComposer {
 public:
  explicit OutboxSmsComposer(std::filesystem::path outboxFile);

  void setCanSendText(bool can) { canSendText_ = can; }
  const SmsOutbox& outbox() const { return outbox_; }

  bool canSendText() const override { return canSendText_; }
  std::shared_ptr<kit::ViewController> makeComposer(TextMessage message,
                                                    std::weak_ptr<MessageComposeDelegate> delegate) override;

 private:
  SmsOutbox outbox_;
  bool canSendText_ = true;
  std::shared_ptr<kit::DispatchQueue> queue_;
};

}  // namespace services
