#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/NotificationOf.h"

// The broadcast notifications the core and the shell post (the object is empty unless told).
// Screens of every subsystem observe them by these names.

// System-message counts changed: red dots recount.
inline constexpr const char* PushRedNotification = "NotiPushRed";
struct NewMessagesLanded {
  std::vector<std::string> conversationIds;  // each once
};
// Conversation lists and the names in them reload (the object is std::nullopt); when new messages
// landed, a list updates just the conversations they name.
inline constexpr kit::NotificationOf<std::optional<NewMessagesLanded>> MessageListNotification{"NotiMessageList"};
// The tab shell recounts the unread badge.
inline constexpr const char* SetupUnreadMessageCountNotification = "setupUnreadMessageCount";
// The friend-request count changed.
inline constexpr const char* ContactNumNotification = "NotiContactNum";
// Selects the tab of this index: 1 (messages) or 2 (growth records).
inline constexpr kit::NotificationOf<int> TabBarViewNotification{"NotiTabBarView"};
// The application resigns active: live video stops.
inline constexpr const char* RemovePlayerNotification = "NotiRomvePlayer";
// The messaging client's auto-login flag, once it has started.
inline constexpr kit::NotificationOf<bool> LoginStateChangeNotification{"loginStateChange"};
