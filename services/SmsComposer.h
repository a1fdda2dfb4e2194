#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kit {
class ViewController;
}

namespace services {

enum class MessageComposeResult { cancelled, sent, failed };

struct TextMessage {
  std::string body;
  std::vector<std::string> recipients;
};

class MessageComposeDelegate {
 public:
  virtual ~MessageComposeDelegate() = default;
  // Once per sheet, on the main run loop. The sheet stays until its presenter dismisses it.
  virtual void messageComposeDidFinish(kit::ViewController& composer, MessageComposeResult result);
};

// The text-message composer: a sheet the caller presents, with the body and recipients filled
// in, that the person sends or cancels. Main thread only.
class SmsComposer {
 public:
  virtual ~SmsComposer() = default;

  virtual bool canSendText() const = 0;
  // The delegate is held weakly.
  virtual std::shared_ptr<kit::ViewController> makeComposer(TextMessage message,
                                                            std::weak_ptr<MessageComposeDelegate> delegate) = 0;
};

}  // namespace services
