#pragma once

#include <cstddef>

namespace services {
class Messaging;
}

// Files the system channels' unread messages that reached the device before the shell listened
// (during the silent re-login, or while no one was logged in here): the messaging client counts
// them as unread but told no listener, so without this their red dots would stay dark.
class PmrTabBarSystemMessages {
 public:
  // Messages read a page at a time while looking for a conversation's unread ones.
  static constexpr std::size_t pageSize = 50;

  // Stores in `PushModel` every unread message of the system channels' conversations that it does
  // not hold yet, and answers how many it stored.
  static std::size_t fileUnread(services::Messaging& messaging);

 private:
  PmrTabBarSystemMessages() = delete;
};
