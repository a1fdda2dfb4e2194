#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/helpers/UploadBatch.h"

namespace kit {
class Image;
}

// The upload items of a form's photos: each photo is cut to JPEG of at most 500 KB on the upload
// batch's queue, where it does not hold up the main thread.
class PhotoUploads {
 public:
  static constexpr int maxPhotoKB = 500;

  PhotoUploads() = delete;

  // One photo under `key`.
  static UploadBatch::Item item(std::string key, std::shared_ptr<kit::Image> photo);
  // Every photo under a new "jpg" key in `folder`; the keys are made in photo order and carry the
  // photo's index.
  static std::vector<UploadBatch::Item> items(const std::string& folder,
                                              const std::vector<std::shared_ptr<kit::Image>>& photos);
};
