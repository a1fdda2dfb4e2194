#pragma once

#include <memory>
#include <optional>

#include "services/messaging/Message.h"

namespace services {
class Conversation;
}

// A conversation of the message tab with its latest message, read once when the list is sorted
// and shown by its row from there.
struct ListedConversation {
  std::shared_ptr<services::Conversation> conversation;
  std::optional<services::Message> latest;
};
