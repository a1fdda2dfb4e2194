#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/ui/Control.h"
#include "kit/ui/RemoteImageSource.h"

namespace kit {
class Button;
class Image;
class ImageView;
class View;
}  // namespace kit

namespace services {

// Where a loaded image goes: a view (held weakly), which of its images (a view may show several:
// a button has one per state), and how to show an image there.
struct ImageLoadTarget {
  std::weak_ptr<kit::View> view;
  int slot = 0;
  std::function<void(kit::View& view, const std::shared_ptr<kit::Image>& image)> show;
};

// Images from URLs into views, with a memory cache and a disk cache. Main thread only.
//
// The placeholder shows at once; the loaded image replaces it on the main run loop. A new load
// for the same view (and state) replaces the older one, whose image never shows and whose
// completion never runs, so reused cells show only their latest URL; an empty URL just shows the
// placeholder. The completion runs once with the image or the error (the placeholder stays): at
// once when the image is in memory or the URL is empty, else on the main run loop.
// Views must be owned by a shared_ptr (as every view is made). It is also the platform's source of
// pictures by address (the photo browser's), once installed in the application.
class ImageLoader : public kit::RemoteImageSource {
 public:
  // The image or the error, and the URL it was loaded from.
  using Completion = std::function<void(const kit::Result<std::shared_ptr<kit::Image>>& image, const std::string& url)>;

  ~ImageLoader() override = default;

  void setImage(kit::ImageView& view, const std::string& url, std::shared_ptr<kit::Image> placeholder,
                Completion completion = {});
  void setImage(kit::Button& button, kit::ControlState state, const std::string& url,
                std::shared_ptr<kit::Image> placeholder, Completion completion = {});

  // Bytes of the files in the disk cache, once the writes already asked for are done.
  virtual std::uintmax_t diskCacheSize() = 0;
  // Empties the disk cache (the memory cache stays); `completion` runs on the main run loop.
  virtual void clearDiskCache(std::function<void()> completion) = 0;
  virtual void clearMemoryCache() = 0;

  void loadRemoteImage(kit::ImageView& view, const std::string& url,
                       kit::RemoteImageSource::Completion completion) override;

 protected:
  virtual void load(ImageLoadTarget target, const std::string& url, std::shared_ptr<kit::Image> placeholder,
                    Completion completion) = 0;
};

}  // namespace services
