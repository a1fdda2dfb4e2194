#pragma once

#include "kit/foundation/NotificationOf.h"
#include "kit/foundation/Value.h"

// The broadcast notifications of the profiles: one's own saved, and the attendance cards.

// The own profile was saved; rows that show the user's name or avatar show them anew.
inline constexpr const char* UserInfoSavedNotification = "NotiUserInfoSaved";

// The new attendance card {id, no}.
inline constexpr kit::NotificationOf<kit::Value> CardAddNotification{"NotiCardAdd"};
// The card list.
inline constexpr kit::NotificationOf<kit::Value> CardNumNotification{"NotiCardNum"};
// Both carry, under this user-info key, whose cards changed: "" for one's own, else the parent's id.
inline constexpr const char* CardOwnerKey = "parent_id";
