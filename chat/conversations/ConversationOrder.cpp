#include "chat/conversations/ConversationOrder.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "services/messaging/Conversation.h"

namespace {

// Ties of time go by the service's order, so every device lists them alike; a conversation without
// messages lists after every other.
bool isNewer(const ListedConversation& left, const ListedConversation& right) {
  if (!left.latest || !right.latest) return left.latest && !right.latest;
  return services::comesAfter(*left.latest, *right.latest);
}

ListedConversation listed(std::shared_ptr<services::Conversation> conversation) {
  auto latest = conversation->latestMessage();
  return {std::move(conversation), std::move(latest)};
}

}  // namespace

// A sort that read the latest message on every comparison would ask the store thousands of times
// for a long list.
ConversationOrder::ConversationOrder(std::vector<std::shared_ptr<services::Conversation>> conversations) {
  rows_.reserve(conversations.size());
  for (auto& conversation : conversations) rows_.push_back(listed(std::move(conversation)));
  std::stable_sort(rows_.begin(), rows_.end(), isNewer);
}

std::optional<std::size_t> ConversationOrder::indexOf(const std::string& chatter) const {
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const ListedConversation& row) {
    return row.conversation->chatter() == chatter;
  });
  if (found == rows_.end()) return std::nullopt;
  return static_cast<std::size_t>(std::distance(rows_.begin(), found));
}

void ConversationOrder::erase(std::size_t index) { rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index)); }

std::size_t ConversationOrder::insert(std::shared_ptr<services::Conversation> conversation) {
  auto row = listed(std::move(conversation));
  const auto place = std::partition_point(rows_.begin(), rows_.end(),
                                          [&row](const ListedConversation& other) { return !isNewer(row, other); });
  return static_cast<std::size_t>(std::distance(rows_.begin(), rows_.insert(place, std::move(row))));
}
