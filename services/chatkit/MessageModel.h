#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/chatkit/Emotion.h"
#include "services/messaging/Message.h"
#include "services/messaging/MessagingTypes.h"

namespace kit {
class Image;
}

namespace services {

// What one message row shows: the message, the side it stands on and what the screen and the
// application worked out for it. Rows share their model with the cell that shows it.
class MessageModel {
 public:
  MessageModel(Message message, const std::string& currentUserName);

  const Message& message() const { return message_; }
  const std::string& messageId() const { return message_.messageId; }
  MessageBodyType bodyType() const { return message_.content.bodyType; }
  // Sent by the logged-in user: drawn on the right with the send status.
  bool isSender() const { return isSender_; }

  MessageSendStatus status() const { return message_.status; }
  void setStatus(MessageSendStatus status) { message_.status = status; }

  // The body text as shown; the message's own text unless the screen converts it.
  std::string text;
  std::string nickname;
  std::shared_ptr<kit::Image> avatarImage;
  std::string avatarUrl;
  // A big emotion shows its picture instead of its text.
  std::optional<Emotion> bigEmotion;
  // The other side has read a sent message.
  bool isReadAcked = false;
  // A voice message that plays now.
  bool isPlaying = false;
  // The row height last measured and the table width it was measured for, so that long
  // histories lay out without measuring their texts again.
  double measuredRowHeight = 0;
  double measuredRowWidth = -1;

 private:
  Message message_;
  bool isSender_;
};

}  // namespace services
