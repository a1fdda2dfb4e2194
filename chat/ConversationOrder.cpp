#include "chat/ConversationOrder.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "services/messaging/Conversation.h"

namespace {

std::int64_t latestTimestamp(const ListedConversation& listed) { return listed.latest ? listed.latest->timestamp : 0; }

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
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const auto& left, const auto& right) { return latestTimestamp(left) > latestTimestamp(right); });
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
  const std::int64_t time = latestTimestamp(row);
  const auto place = std::partition_point(
      rows_.begin(), rows_.end(), [time](const ListedConversation& other) { return latestTimestamp(other) > time; });
  return static_cast<std::size_t>(std::distance(rows_.begin(), rows_.insert(place, std::move(row))));
}
