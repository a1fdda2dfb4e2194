#pragma once

// The broadcast notifications of the circles and the growth records, which keep the feeds and
// their detail screens in step.

// The object is the id (std::int64_t) of the changed circle post: rows move as the feeds page,
// an id does not.
inline constexpr const char* GroupOneNotification = "NotiGroupOne";
// The object is the id (std::int64_t) of the changed growth record.
inline constexpr const char* GrowOneNotification = "NotiGrowOne";
// The object is the id (std::int64_t) of the deleted growth record.
inline constexpr const char* GrowDelNotification = "NotiGrowDel";
// The detail header of a circle post is rebuilt.
inline constexpr const char* GroupDetailNotification = "NotiGroupDetail";
// The detail header of a growth record is rebuilt.
inline constexpr const char* GrowDetailNotification = "NotiGrowDetail";
// The object is the deleted circle post.
inline constexpr const char* GroupDeleteNotification = "NotiGroupDelete";
// The object is the new growth record.
inline constexpr const char* GrowAddNotification = "NotiGrowAdd";
// The object and sender is the photo pager (std::shared_ptr<PhotoShowVC>) that is leaving; its
// picArray() holds the photos left.
inline constexpr const char* ShowTuImageNotification = "NotiShowTuImage";
