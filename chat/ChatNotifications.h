#pragma once

// The broadcast notifications of chat, contacts and groups (the object is empty unless told).

// The friend list changed.
inline constexpr const char* ContactListNotification = "NotiContactList";
// The friend labels changed.
inline constexpr const char* UpdateLabelListNotification = "UpdateLabelList";
// A chat group was left.
inline constexpr const char* GroupChatListNotification = "NotiGroupChatList";
// A group's history was cleared: the object is the group id.
inline constexpr const char* RemoveAllMessagesNotification = "RemoveAllMessages";
