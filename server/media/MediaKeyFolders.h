#pragma once

// The folders of media keys that the media rules name: those the application's forms upload to
// (UploadRights) and those of children's photos, read through signed links only (MediaLinks).
// The subsystems that fill them name their folders from here, so the rules need no subsystem.
namespace school::media_folders {

inline constexpr const char* kFeedbackPhotos = "app-feedback";
inline constexpr const char* kGrowRecords = "grow-up";
inline constexpr const char* kCourseAnswers = "k-course";
inline constexpr const char* kOwnAvatars = "p-account";
inline constexpr const char* kKidAvatars = "kid";
inline constexpr const char* kGatePhotos = "seed/sign";

}  // namespace school::media_folders
