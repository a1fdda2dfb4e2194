#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "services/messaging/Message.h"
#include "services/messaging/MessagingTypes.h"

namespace services {

class ConversationStore;

// One conversation of the logged-in user, read from and written to the device at each call.
// After the user logged out it answers nothing and changes nothing.
class Conversation {
 public:
  Conversation(std::weak_ptr<ConversationStore> store, std::string chatter, ChatType type);

  // The other user's name, or the group id: the conversation's id.
  const std::string& chatter() const { return chatter_; }
  ChatType type() const { return type_; }

  std::optional<Message> latestMessage() const;
  std::size_t unreadMessagesCount() const;

  // The conversation's own dictionary (null when none).
  kit::Value ext() const;
  // Replaces it; answers false unless `ext` is a dictionary or null and the conversation is kept.
  bool setExt(const kit::Value& ext);

  void markAllMessagesAsRead();
  void markMessageAsRead(const std::string& messageId);
  void removeMessage(const std::string& messageId);
  void removeAllMessages();

  // At most `count` messages older than the message `beforeMessageId` (empty: the newest ones),
  // oldest first.
  std::vector<Message> loadMessages(const std::string& beforeMessageId, std::size_t count) const;

 private:
  std::weak_ptr<ConversationStore> store_;
  std::string chatter_;
  ChatType type_;
};

}  // namespace services
