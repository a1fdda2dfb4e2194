#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/helpers/UploadSubmission.h"
#include "kit/foundation/Data.h"

namespace kit {
class Image;
}

// The object-store uploads of the growth composer, one numbered submission at a time: a round
// that failed or was started over never counts toward the next, so only keys stored by the
// current round are ever posted. Photos are cut to JPEG and files read off the main run loop;
// each upload starts, and each completion counts, on the main run loop. Main thread only.
class GrowUploads : public std::enable_shared_from_this<GrowUploads> {
 public:
  static constexpr const char* folder = "grow-up";
  static constexpr int maxPhotoKB = 500;

  struct Events {
    // Once per submission, when its every object is stored: the keys to post.
    std::function<void(const std::vector<std::string>& keys)> allUploaded;
    // Once per submission, at its first failed upload, with the failure's description.
    std::function<void(const std::string& description)> failed;
  };

  static std::shared_ptr<GrowUploads> make(Events events);

  // A new submission of the photos, in their order; without photos it completes at once.
  void uploadPhotos(const std::vector<std::shared_ptr<kit::Image>>& photos);
  // A new submission of a recorded video and its still image, which complete it together. Only
  // the video's key is posted: the still lies beside it under the same name ending in ".jpg".
  void uploadVideo(const std::filesystem::path& video, const std::filesystem::path& still);

 private:
  explicit GrowUploads(Events events);

  // Reads or makes an upload's bytes; answers why it could not, or nothing.
  using Prepare = std::function<std::optional<std::string>(kit::Data& data)>;

  // Prepares the bytes off the main run loop, then uploads them under `key` for `submission`.
  void upload(int submission, std::string key, Prepare prepare);
  void finished(int submission, const std::optional<std::string>& failure);

  Events events_;
  UploadSubmission submission_;
  std::vector<std::string> keys_;
  std::string failure_;
};
