#include "app/PmrTabBarSystemMessages.h"

#include <memory>
#include <string>
#include <vector>

#include "core/records/PushModel.h"
#include "services/Messaging.h"
#include "services/messaging/MessagingUserName.h"

namespace {

// Pages back from the newest message until every unread one has been seen: a tile opened earlier
// marked some messages read, so the unread ones need not be the newest.
std::size_t fileUnreadOf(const services::Conversation& conversation) {
  std::size_t unreadLeft = conversation.unreadMessagesCount();
  std::size_t stored = 0;
  std::string before;
  while (unreadLeft > 0) {
    const std::vector<services::Message> page = conversation.loadMessages(before, PmrTabBarSystemMessages::pageSize);
    if (page.empty()) break;
    for (const auto& message : page) {
      // Without an id a message could not be told from one already stored.
      if (message.isRead || message.messageId.empty() || message.from != conversation.chatter()) continue;
      --unreadLeft;
      if (PushModel::savePushMessage(message)) ++stored;
      if (unreadLeft == 0) break;
    }
    if (page.size() < PmrTabBarSystemMessages::pageSize) break;  // the oldest message has been seen
    before = page.front().messageId;
  }
  return stored;
}

}  // namespace

std::size_t PmrTabBarSystemMessages::fileUnread(services::Messaging& messaging) {
  std::size_t stored = 0;
  for (const auto& conversation : messaging.conversations()) {
    if (conversation->type() == services::ChatType::single &&
        services::isReservedMessagingSender(conversation->chatter())) {
      stored += fileUnreadOf(*conversation);
    }
  }
  return stored;
}
