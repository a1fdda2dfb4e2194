#pragma once

// The broadcast notifications of the profiles' attendance cards.

// The object is the new attendance card {id, no}.
inline constexpr const char* CardAddNotification = "NotiCardAdd";
// The object is the card list.
inline constexpr const char* CardNumNotification = "NotiCardNum";
// Both carry, under this user-info key, whose cards changed: "" for one's own, else the parent's id.
inline constexpr const char* CardOwnerKey = "parent_id";
