#pragma once

#include <cstdint>
#include <string>

#include "services/messaging/MessageContent.h"
#include "services/messaging/MessagingTypes.h"

namespace services {

// One message as this client keeps it. The conversation id is the other user's name in a
// one-to-one chat and the group id in a group chat, on both sides.
struct Message {
  std::string messageId;
  std::string from;
  std::string to;
  std::string conversationId;
  ChatType chatType = ChatType::single;
  MessageContent content;
  std::int64_t timestamp = 0;  // milliseconds since 1970
  bool isRead = false;
  // A sent one-to-one message whose receiver said it was read.
  bool isReadAcked = false;
  MessageSendStatus status = MessageSendStatus::pending;

  bool operator==(const Message&) const = default;
};

}  // namespace services
