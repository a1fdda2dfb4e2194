#pragma once

#include <memory>
#include <string>

#include "services/chatkit/MessageCell.h"

// The chat screen's message row: the kit's bubble, with the sender's name and avatar from the
// application's caches (a group member's name in the group, the system channels' own names).
class ChatMessageCell : public services::MessageCell {
 public:
  using services::MessageCell::MessageCell;

  void setModel(std::shared_ptr<services::MessageModel> model) override;

 private:
  void showSender(const services::Message& message);
};
