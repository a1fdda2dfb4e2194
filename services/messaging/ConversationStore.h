#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "services/messaging/Message.h"
#include "services/messaging/MessagingTypes.h"

namespace kit {
class LockedStore;
}

namespace services {

// One user's conversations and their messages, kept in the user's store file. Safe to use from
// any thread; every change is saved at once.
class ConversationStore {
 public:
  struct Summary {
    std::string chatter;
    ChatType type = ChatType::single;
  };
  struct AddResult {
    bool added = false;  // false for a message already kept, or a failed save
    bool conversationCreated = false;
  };

  explicit ConversationStore(std::shared_ptr<kit::LockedStore> store);

  std::vector<Summary> conversations();
  std::optional<ChatType> conversationType(const std::string& chatter);
  // Answers whether the conversation was created.
  bool ensureConversation(const std::string& chatter, ChatType type);
  // Answers how many conversations were removed.
  std::size_t removeConversations(const std::vector<std::string>& chatters, bool withMessages);
  kit::Value ext(const std::string& chatter);
  // `ext` must be a dictionary or null; false when it is not, or the conversation is missing.
  bool setExt(const std::string& chatter, const kit::Value& ext);

  // Keeps the message in its conversation, which is made when missing. A message already kept
  // only takes the service's sequence when it had none.
  AddResult addMessage(const Message& message);
  void setSendStatus(const std::string& messageId, MessageSendStatus status);
  std::optional<Message> message(const std::string& messageId);
  // Marks `sender`'s one-to-one message read by the other side of `conversationId`; answers the
  // message when this changed it (a receipt for anything else changes nothing).
  std::optional<Message> markReadAcked(const std::string& conversationId, const std::string& messageId,
                                       const std::string& sender);
  std::optional<Message> latestMessage(const std::string& conversationId);
  std::size_t unreadCount(const std::string& conversationId);
  // Of every conversation together, read from one index whatever the number of conversations.
  std::size_t unreadCount();
  void markAllRead(const std::string& conversationId);
  void markRead(const std::string& conversationId, const std::string& messageId);
  void removeMessage(const std::string& conversationId, const std::string& messageId);
  void removeAllMessages(const std::string& conversationId);
  // At most `count` messages older than `messageId` (empty: the newest), oldest first. A message
  // id that the conversation does not hold gives none.
  std::vector<Message> messagesBefore(const std::string& conversationId, const std::string& messageId,
                                      std::size_t count);

 private:
  std::shared_ptr<kit::LockedStore> store_;
  std::int64_t nextSequence_ = 1;  // guarded by the store's lock
};

}  // namespace services
