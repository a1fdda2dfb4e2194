#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "core/helpers/UploadBatch.h"

namespace kit {
class Image;
}

// What the growth composer puts into the object store before it posts a record, under keys in
// "grow-up".
class GrowUploads {
 public:
  static constexpr const char* folder = "grow-up";

  GrowUploads() = delete;

  // Every photo, cut to JPEG, under keys in photo order.
  static std::vector<UploadBatch::Item> photos(const std::vector<std::shared_ptr<kit::Image>>& photos);
  // A recorded video and its still image, the still first. Only the video's key, the last, is
  // posted: the still lies beside it under the same name ending in ".jpg".
  static std::vector<UploadBatch::Item> video(const std::filesystem::path& video, const std::filesystem::path& still);
};
