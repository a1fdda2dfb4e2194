#pragma once

#include <cstdint>
#include <memory>

#include "kit/foundation/NotificationOf.h"

namespace kit {
class Row;
}  // namespace kit
class PhotoShowVC;

// The broadcast notifications of the circles and the growth records, which keep the feeds and
// their detail screens in step.

// The id of the changed circle post: rows move as the feeds page, an id does not.
inline constexpr kit::NotificationOf<std::int64_t> GroupOneNotification{"NotiGroupOne"};
// The id of the changed growth record.
inline constexpr kit::NotificationOf<std::int64_t> GrowOneNotification{"NotiGrowOne"};
// The id of the deleted growth record.
inline constexpr kit::NotificationOf<std::int64_t> GrowDelNotification{"NotiGrowDel"};
// The detail header of a circle post is rebuilt.
inline constexpr const char* GroupDetailNotification = "NotiGroupDetail";
// The detail header of a growth record is rebuilt.
inline constexpr const char* GrowDetailNotification = "NotiGrowDetail";
// The id of the deleted circle post.
inline constexpr kit::NotificationOf<std::int64_t> GroupDeleteNotification{"NotiGroupDelete"};
// The new growth record.
inline constexpr kit::NotificationOf<std::shared_ptr<kit::Row>> GrowAddNotification{"NotiGrowAdd"};
// The photo pager that is leaving, as object and sender; its picArray() holds the photos left.
inline constexpr kit::NotificationOf<std::shared_ptr<PhotoShowVC>> ShowTuImageNotification{"NotiShowTuImage"};
