#pragma once

#include <functional>
#include <memory>

#include "kit/ui/ViewController.h"
#include "services/SmsComposer.h"

namespace kit {
class Button;
class TextView;
}  // namespace kit

namespace services {

// The sheet: recipients, the editable body, "取消" and "发送". Sending hands the message to
// `send`, which answers once it is stored; the delegate then hears the result.
class SmsComposeViewController final : public kit::ViewController {
 public:
  using SendResult = std::function<void(bool stored)>;
  using Send = std::function<void(const TextMessage& message, SendResult done)>;

  SmsComposeViewController(TextMessage message, std::weak_ptr<MessageComposeDelegate> delegate, Send send);

  // The message as it stands, with the body as edited.
  TextMessage message() const;

  void viewDidLoad() override;

 private:
  void tapCancel();
  void tapSend();
  void finish(MessageComposeResult result);

  TextMessage message_;
  std::weak_ptr<MessageComposeDelegate> delegate_;
  Send send_;
  bool finished_ = false;
  bool sending_ = false;
  std::shared_ptr<kit::TextView> body_;
  std::shared_ptr<kit::Button> sendButton_;
};

}  // namespace services
