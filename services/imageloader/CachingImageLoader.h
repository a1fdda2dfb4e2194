#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/net/UrlExchange.h"
#include "services/ImageLoader.h"
#include "services/RequestCredentials.h"
#include "services/imageloader/ImageMemoryCache.h"

namespace kit {
class DispatchQueue;
}

namespace services {

class ImageDiskCache;

// The image loader: memory cache, then the disk cache in `diskCacheFolder` (under
// Library/Caches), then a download through kit/net. Bytes are decoded on a dispatch queue, never
// on the main thread, JPEGs only as large as the view shows them (its size when the load starts);
// a downloaded image goes into both caches. A cached image smaller than a view needs is decoded
// again for it. Downloads carry what the credentials lend them, so a picture only a login may fetch
// (a chat's, on the messaging service) loads wherever it shows. Make it with std::make_shared.
class CachingImageLoader final : public ImageLoader, public std::enable_shared_from_this<CachingImageLoader> {
 public:
  // The decoded images kept in memory, in pixel bytes: 24 MB, six full screens at scale 2
  // (750 x 1334 pixels of 4 bytes). Images are decoded only as large as their views, so this
  // holds a feed's worth of thumbnails; more would only keep pictures long scrolled away.
  static constexpr std::size_t defaultMemoryCostLimit = std::size_t{24} << 20;
  static constexpr double downloadTimeout = 15;  // seconds

  explicit CachingImageLoader(std::filesystem::path diskCacheFolder,
                              std::size_t memoryCostLimit = defaultMemoryCostLimit);
  ~CachingImageLoader() override;

  std::uintmax_t diskCacheSize() override;
  void clearDiskCache(std::function<void()> completion) override;
  void clearMemoryCache() override;

  const ImageDiskCache& diskCache() const { return *disk_; }

  // What each download is let in with, for the addresses the lender keeps; none: plain requests.
  void setCredentials(std::shared_ptr<const RequestCredentials> credentials) { credentials_ = std::move(credentials); }
  const std::shared_ptr<const RequestCredentials>& credentials() const { return credentials_; }

 protected:
  void load(ImageLoadTarget target, const std::string& url, std::shared_ptr<kit::Image> placeholder,
            Completion completion) override;

 private:
  // One pending load per view and slot; the view's address only tells loads apart, the target
  // holds the view weakly.
  struct TargetKey {
    const kit::View* view;
    int slot;
    auto operator<=>(const TargetKey&) const = default;
  };
  struct PixelSize {
    int width = 0;
    int height = 0;
  };
  struct PendingLoad {
    std::uint64_t id;
    ImageLoadTarget target;
    std::string url;
    PixelSize wanted;
    Completion completion;
    kit::UrlExchange download;
  };

  static PixelSize pixelsShownIn(const kit::View& view);
  static bool covers(const kit::Image& image, PixelSize wanted);
  void readFromDisk(const TargetKey& key, std::uint64_t id, const std::string& url);
  void download(const TargetKey& key, std::uint64_t id);
  void decode(const TargetKey& key, std::uint64_t id, kit::Data bytes, bool downloaded);
  void decoded(const TargetKey& key, std::uint64_t id, std::shared_ptr<kit::Image> image, kit::Data downloadedBytes);
  // Shows the image (when there is one) and runs the completion, unless a newer load took over.
  void finish(const TargetKey& key, std::uint64_t id, kit::Result<std::shared_ptr<kit::Image>> image);
  PendingLoad* current(const TargetKey& key, std::uint64_t id);

  ImageMemoryCache memory_;
  std::shared_ptr<ImageDiskCache> disk_;
  std::shared_ptr<kit::DispatchQueue> decoding_;
  std::map<TargetKey, PendingLoad> pending_;
  std::shared_ptr<const RequestCredentials> credentials_;
  std::uint64_t lastId_ = 0;
};

}  // namespace services
