#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/chatkit/ChatInputDelegate.h"
#include "services/chatkit/MessageModel.h"
#include "services/messaging/Message.h"

namespace services {

class ChatViewController;

// What the conversation screen tells the application. Main thread only; every method does
// nothing by default.
class ChatViewControllerDelegate {
 public:
  // The messaging name of the member chosen, or nothing: the input takes the focus again.
  using MentionCompletion = std::function<void(const std::optional<std::string>& userName)>;

  virtual ~ChatViewControllerDelegate() = default;

  // Answers whether the tap was handled; when not, the kit plays the voice, shows the location,
  // the video or the picture.
  virtual bool didSelectMessageModel(ChatViewController& screen, const std::shared_ptr<MessageModel>& model) {
    (void)screen, (void)model;
    return false;
  }
  virtual void didSelectAvatar(ChatViewController& screen, const std::shared_ptr<MessageModel>& model) {
    (void)screen, (void)model;
  }
  virtual void didChooseMoreItem(ChatViewController& screen, int index) { (void)screen, (void)index; }
  virtual void didReceiveRecordEvent(ChatViewController& screen, ChatInputDelegate::RecordEvent event) {
    (void)screen, (void)event;
  }
  virtual void wantsMentionTarget(ChatViewController& screen, MentionCompletion completion) {
    (void)screen, (void)completion;
  }
  // A message of this screen was sent, or failed to be.
  virtual void didSendMessage(ChatViewController& screen, const Message& message) { (void)screen, (void)message; }
};

}  // namespace services
