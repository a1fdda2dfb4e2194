#pragma once

#include <string>

#include "kit/foundation/NotificationOf.h"

// The broadcast notifications of chat, contacts and groups (the object is empty unless told).

// The friend list changed.
inline constexpr const char* ContactListNotification = "NotiContactList";
// The friend labels changed.
inline constexpr const char* UpdateLabelListNotification = "UpdateLabelList";
// A chat group was left.
inline constexpr const char* GroupChatListNotification = "NotiGroupChatList";
// The id of the group whose history was cleared.
inline constexpr kit::NotificationOf<std::string> RemoveAllMessagesNotification{"RemoveAllMessages"};
