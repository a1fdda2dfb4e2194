#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class Image;
}
class UploadBatch;

// An avatar picked in a profile editor and not yet saved: it stays pending, under the same
// object key, until a save succeeds.
class PendingAvatar {
 public:
  PendingAvatar();
  ~PendingAvatar();
  PendingAvatar(const PendingAvatar&) = delete;
  PendingAvatar& operator=(const PendingAvatar&) = delete;

  // Takes a picked picture under a new key in `folder`; it is cut to JPEG of at most 500 KB when
  // it is uploaded.
  void take(const std::shared_ptr<kit::Image>& picked, const std::string& folder);
  const std::shared_ptr<kit::Image>& image() const { return image_; }
  // The key the save sends: empty keeps the stored avatar.
  std::string keyToSend() const { return key_.value_or(""); }

  // Shows the progress HUD; runs `save` at once without a pending avatar, otherwise once the
  // avatar is in the object store. An upload error shows the alert and dismisses the HUD. `save`
  // runs on the main thread and must dismiss the HUD. Going away while the avatar uploads
  // cancels the upload and dismisses the HUD.
  void uploadThen(std::function<void()> save);

 private:
  std::shared_ptr<kit::Image> image_;
  std::optional<std::string> key_;
  std::unique_ptr<UploadBatch> upload_;
  bool uploading_ = false;
};
