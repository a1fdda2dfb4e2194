/*
 * A handle to one conversation, holding only its chatter id and a weak reference to the store.
 * Each call locks the store and forwards with the chatter as the conversation id, so every answer
 * comes fresh from storage. Once the store is gone, reads return nothing, null, zero or an empty
 * list, and writes do nothing.
 */
#include "services/messaging/Conversation.h"

#include <utility>

#include "services/messaging/ConversationStore.h"

namespace services {

Conversation::Conversation(std::weak_ptr<ConversationStore> store, std::string chatter, ChatType type)
    : store_(std::move(store)), chatter_(std::move(chatter)), type_(type) {}

std::optional<Message> Conversation::latestMessage() const {
  const auto store = store_.lock();
  return store ? store->latestMessage(chatter_) : std::nullopt;
}

std::size_t Conversation::unreadMessagesCount() const {
  const auto store = store_.lock();
  return store ? store->unreadCount(chatter_) : 0;
}

kit::Value Conversation::ext() const {
  const auto store = store_.lock();
  return store ? store->ext(chatter_) : kit::Value();
}

bool Conversation::setExt(const kit::Value& ext) {
  const auto store = store_.lock();
  // False covers both a gone store and the store's own refusal, such as a non-dictionary ext or no
  // such conversation.
  return store && store->setExt(chatter_, ext);
}

void Conversation::markAllMessagesAsRead() {
  if (const auto store = store_.lock()) store->markAllRead(chatter_);
}

void Conversation::markMessageAsRead(const std::string& messageId) {
  if (const auto store = store_.lock()) store->markRead(chatter_, messageId);
}

void Conversation::removeMessage(const std::string& messageId) {
  if (const auto store = store_.lock()) store->removeMessage(chatter_, messageId);
}

void Conversation::removeAllMessages() {
  if (const auto store = store_.lock()) store->removeAllMessages(chatter_);
}

// An empty beforeMessageId is passed through, and the store reads it as the newest messages.
std::vector<Message> Conversation::loadMessages(const std::string& beforeMessageId, std::size_t count) const {
  const auto store = store_.lock();
  return store ? store->messagesBefore(chatter_, beforeMessageId, count) : std::vector<Message>{};
}

}  // namespace services
