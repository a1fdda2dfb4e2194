#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kit {

class Image;
class ImageView;

// Where the platform's own views get pictures named by an address, as a phone has one URL loading
// system: the application installs its image loader (with its caches) through
// Application::setRemoteImageSource at launch. Main thread only.
class RemoteImageSource {
 public:
  // The picture, or nullptr when it could not be had.
  using Completion = std::function<void(const std::shared_ptr<Image>& image)>;

  virtual ~RemoteImageSource() = default;

  // Shows the picture at `url` in `view` when it comes, decoded no larger than the view's size at
  // the start, and then runs `completion` once: at once when the answer is at hand, else on the
  // main run loop. A newer load into the same view replaces this one, whose completion never runs.
  virtual void loadRemoteImage(ImageView& view, const std::string& url, Completion completion) = 0;
};

}  // namespace kit
