#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/conversations/ListedConversation.h"

namespace services {
class Conversation;
}

// The message tab's conversations, newest first by their latest message. A new message moves one conversation, so one
// is taken out and put back in its place without reading the others again.
class ConversationOrder {
 public:
  ConversationOrder() = default;
  // Reads each conversation's latest message once.
  explicit ConversationOrder(std::vector<std::shared_ptr<services::Conversation>> conversations);

  const std::vector<ListedConversation>& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const ListedConversation& operator[](std::size_t index) const { return rows_[index]; }

  std::optional<std::size_t> indexOf(const std::string& chatter) const;
  void erase(std::size_t index);
  // Reads the conversation's latest message and puts it before every older one; answers its index.
  std::size_t insert(std::shared_ptr<services::Conversation> conversation);

 private:
  std::vector<ListedConversation> rows_;
};
