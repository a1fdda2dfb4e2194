#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Data.h"

namespace kit {
class Image;
}

// An avatar picked in a profile editor and not yet saved: it stays pending, under the same
// object key, until a save succeeds.
class PendingAvatar {
 public:
  static constexpr int maxFileSizeKB = 500;

  // Takes a picked picture as JPEG of at most 500 KB, under a new key in `folder`.
  void take(const std::shared_ptr<kit::Image>& picked, const std::string& folder);
  const std::shared_ptr<kit::Image>& image() const { return image_; }
  // The key the save sends: empty keeps the stored avatar.
  std::string keyToSend() const { return key_.value_or(""); }

  // Shows the progress HUD; runs `save` at once without a pending avatar, otherwise once the
  // avatar is in the object store. An upload error shows the alert and dismisses the HUD. `save`
  // runs on the main thread and must dismiss the HUD.
  void uploadThen(std::function<void()> save) const;

 private:
  std::shared_ptr<kit::Image> image_;
  std::optional<kit::Data> data_;
  std::optional<std::string> key_;
};
