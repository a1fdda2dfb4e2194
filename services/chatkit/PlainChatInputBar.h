#pragma once

#include <memory>

#include "kit/ui/TextField.h"
#include "kit/ui/View.h"
#include "services/chatkit/ChatInputDelegate.h"

namespace kit {
class Button;
}

namespace services {

// A one-line input under the messages: a text field and a send button. Sending hands the text to
// the delegate and empties the field; an empty or blank text is not sent.
class PlainChatInputBar final : public kit::View, public kit::TextFieldDelegate {
 public:
  static constexpr double height = 46;
  static constexpr const char* sendTitle = "发送";

  static std::shared_ptr<PlainChatInputBar> make(kit::Rect frame, std::weak_ptr<ChatInputDelegate> delegate);
  // Public for make_shared; use make(), which wires the field and the button.
  PlainChatInputBar(kit::Rect frame, std::weak_ptr<ChatInputDelegate> delegate);

  const std::shared_ptr<kit::TextField>& textField() const { return textField_; }
  const std::shared_ptr<kit::Button>& sendButton() const { return sendButton_; }

  void send();

  // The focus goes to the text field.
  bool becomeFirstResponder() override;
  bool textFieldShouldReturn(kit::TextField& textField) override;
  void layoutSubviews() override;

 private:
  std::weak_ptr<ChatInputDelegate> delegate_;
  std::shared_ptr<kit::TextField> textField_;
  std::shared_ptr<kit::Button> sendButton_;
};

}  // namespace services
