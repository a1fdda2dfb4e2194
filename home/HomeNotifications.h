#pragma once

// The broadcast notifications of the profiles: one's own saved, and the attendance cards.

// The own profile was saved; rows that show the user's name or avatar show them anew.
inline constexpr const char* UserInfoSavedNotification = "NotiUserInfoSaved";

// The object is the new attendance card {id, no}.
inline constexpr const char* CardAddNotification = "NotiCardAdd";
// The object is the card list.
inline constexpr const char* CardNumNotification = "NotiCardNum";
// Both carry, under this user-info key, whose cards changed: "" for one's own, else the parent's id.
inline constexpr const char* CardOwnerKey = "parent_id";
