#pragma once

// The broadcast notifications of the profiles' attendance cards.

// The object is the new attendance card {id, no}.
inline constexpr const char* CardAddNotification = "NotiCardAdd";
// The object is the card list.
inline constexpr const char* CardNumNotification = "NotiCardNum";
