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
  // Where the service placed the message among the user's deliveries, 0 while unknown (a message
  // this device sends, until the service hands it back): messages of one time order by it, so
  // every device of the user shows them in one order.
  std::int64_t serviceSequence = 0;
  bool isRead = false;
  // A sent one-to-one message whose receiver said it was read.
  bool isReadAcked = false;
  MessageSendStatus status = MessageSendStatus::pending;

  bool operator==(const Message&) const = default;
};

// Whether `later` comes after `earlier` in the user's history: a later time, or the same time and
// a later place at the service. Messages the service has not placed yet tie.
inline bool comesAfter(const Message& later, const Message& earlier) {
  if (later.timestamp != earlier.timestamp) return later.timestamp > earlier.timestamp;
  return later.serviceSequence > earlier.serviceSequence;
}

}  // namespace services
