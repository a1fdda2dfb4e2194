/*
 * Puts an image into a view's slot in stages: the memory cache, then a disk read on the disk
 * cache's queue, then a download, then decoding on a global dispatch queue. Each stage returns to
 * the main run loop before it touches loader state. Each pending load is keyed by view and slot
 * and stamped with a rising id, and every callback checks current(key, id). A newer load for the
 * same slot, or a cancelled one, therefore drops older results without a trace. Callbacks hold the
 * loader weakly, so destroying the loader abandons loads in flight. Only downloaded bytes that
 * decode are written to disk.
 */
#include "services/imageloader/CachingImageLoader.h"

#include <cmath>
#include <utility>

#include "kit/foundation/Device.h"
#include "kit/foundation/Dispatch.h"
#include "kit/gfx/Image.h"
#include "kit/ui/View.h"
#include "services/ImageLoaderError.h"
#include "services/imageloader/ImageDiskCache.h"
#include "services/imageloader/ImageDownload.h"

namespace services {

CachingImageLoader::CachingImageLoader(std::filesystem::path diskCacheFolder, std::size_t memoryCostLimit)
    : memory_(memoryCostLimit),
      disk_(std::make_shared<ImageDiskCache>(std::move(diskCacheFolder))),
      decoding_(kit::DispatchQueue::global()) {}

CachingImageLoader::~CachingImageLoader() = default;

void CachingImageLoader::load(ImageLoadTarget target, const std::string& url, std::shared_ptr<kit::Image> placeholder,
                              Completion completion) {
  auto view = target.view.lock();
  // If the view is already gone, nothing is shown and the completion never runs.
  if (!view) return;
  const TargetKey key{view.get(), target.slot};
  pending_.erase(key);  // the older load, if any, is cancelled and never shows

  if (url.empty()) {
    target.show(*view, placeholder);
    if (completion)
      completion(kit::failure(imageLoaderError(ImageLoaderErrorCode::emptyUrl, "The image URL is empty.", url)), url);
    return;
  }
  // The size is measured once, here. A view resized later still gets an image decoded for this
  // size.
  const PixelSize wanted = pixelsShownIn(*view);
  // A hit that is too small falls through to disk and decoding at the new size. For example, a 100
  // x 100 point view at scale 2 wants 200 x 200 pixels, so a 150 x 150 cached image below scale 1
  // misses.
  if (auto cached = memory_.image(url); cached && covers(*cached, wanted)) {
    target.show(*view, cached);
    if (completion) completion(cached, url);
    return;
  }
  target.show(*view, placeholder);
  // Ids rise with every load, so a stale callback for the same view and slot no longer matches the
  // pending entry.
  const std::uint64_t id = ++lastId_;
  pending_.insert_or_assign(key, PendingLoad{id, std::move(target), url, wanted, std::move(completion), {}});
  readFromDisk(key, id, url);
}

CachingImageLoader::PixelSize CachingImageLoader::pixelsShownIn(const kit::View& view) {
  const double scale = kit::Device::screenScale();
  const kit::Size size = view.bounds().size;
  // Rounding up ensures the decode is never a pixel short. For example, 50.5 points at scale 3 is
  // 151.5, which becomes 152 pixels.
  return {static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(size.height * scale))};
}

bool CachingImageLoader::covers(const kit::Image& image, PixelSize wanted) {
  // Decoded at full size (scale 1), it is the most the picture has.
  return image.scale() >= 1 || (image.pixelWidth() >= wanted.width && image.pixelHeight() >= wanted.height);
}

void CachingImageLoader::readFromDisk(const TargetKey& key, std::uint64_t id, const std::string& url) {
  std::weak_ptr<CachingImageLoader> weakSelf = weak_from_this();
  disk_->read(url, [weakSelf, key, id](std::optional<kit::Data> bytes) {
    // On the disk queue: the loader is only touched back on the main run loop.
    kit::dispatchMain([weakSelf, key, id, bytes = std::move(bytes)]() mutable {
      auto self = weakSelf.lock();
      // The disk read ran off the main thread, so the load may have been replaced or the loader
      // destroyed meanwhile.
      if (!self || !self->current(key, id)) return;
      if (bytes) {
        self->decode(key, id, std::move(*bytes), false);
      } else {
        self->download(key, id);
      }
    });
  });
}

void CachingImageLoader::download(const TargetKey& key, std::uint64_t id) {
  PendingLoad* load = current(key, id);
  if (!load) return;
  std::weak_ptr<CachingImageLoader> weakSelf = weak_from_this();
  kit::UrlRequest request;
  request.url = load->url;
  request.timeoutInterval = downloadTimeout;
  // The credentials may add authorization to the request, for the addresses they lend to.
  if (credentials_) credentials_->authorize(request);
  // The exchange is kept in the pending entry, so erasing that entry lets the download go and its
  // completion does not run.
  load->download = downloadImage(std::move(request), [weakSelf, key, id](kit::Result<kit::Data> bytes) {
    auto self = weakSelf.lock();
    if (!self || !self->current(key, id)) return;
    if (!bytes) {
      self->finish(key, id, kit::failure(std::move(bytes).error()));
      return;
    }
    self->decode(key, id, std::move(bytes).value(), true);
  });
}

void CachingImageLoader::decode(const TargetKey& key, std::uint64_t id, kit::Data bytes, bool downloaded) {
  PendingLoad* load = current(key, id);
  if (!load) return;
  std::weak_ptr<CachingImageLoader> weakSelf = weak_from_this();
  decoding_->async([weakSelf, key, id, bytes = std::move(bytes), downloaded, wanted = load->wanted]() mutable {
    auto image = kit::Image::fromDataCovering(bytes, wanted.width, wanted.height);
    // Clearing disk bytes lets empty bytes tell decoded() that the image came from the cache. That
    // way it is not written back, and a failed decode fetches it again.
    if (!downloaded) bytes.clear();
    // Only pending_ and the caches are touched on the main run loop, so decoding hands its result
    // back there.
    kit::dispatchMain([weakSelf, key, id, image = std::move(image), bytes = std::move(bytes)]() mutable {
      if (auto self = weakSelf.lock()) self->decoded(key, id, std::move(image), std::move(bytes));
    });
  });
}

void CachingImageLoader::decoded(const TargetKey& key, std::uint64_t id, std::shared_ptr<kit::Image> image,
                                 kit::Data downloadedBytes) {
  PendingLoad* load = current(key, id);
  if (!load) return;
  // An empty buffer marks disk bytes. Non-empty bytes that fail to decode came from the network
  // and end the load with an error.
  if (!image) {
    if (downloadedBytes.empty()) {
      // A damaged cache file: fetch the image again, which also replaces the file.
      download(key, id);
      return;
    }
    finish(key, id,
           kit::failure(
               imageLoaderError(ImageLoaderErrorCode::undecodable, "The downloaded data is not an image.", load->url)));
    return;
  }
  // The memory entry is keyed by URL alone. A later, larger decode for another view replaces it.
  memory_.store(load->url, image);
  if (!downloadedBytes.empty()) disk_->write(load->url, std::move(downloadedBytes));
  finish(key, id, std::move(image));
}

void CachingImageLoader::finish(const TargetKey& key, std::uint64_t id,
                                kit::Result<std::shared_ptr<kit::Image>> image) {
  auto found = pending_.find(key);
  if (found == pending_.end() || found->second.id != id) return;
  // The entry is moved out and erased before the completion runs. A completion that starts a new
  // load for the same view and slot is then not overwritten.
  PendingLoad load = std::move(found->second);
  pending_.erase(found);
  if (image) {
    // The view may have gone while the load ran; the completion still runs.
    if (auto view = load.target.view.lock()) load.target.show(*view, *image);
  }
  if (load.completion) load.completion(image, load.url);
}

CachingImageLoader::PendingLoad* CachingImageLoader::current(const TargetKey& key, std::uint64_t id) {
  auto found = pending_.find(key);
  return found != pending_.end() && found->second.id == id ? &found->second : nullptr;
}

// The caller blocks until the disk queue has finished every earlier operation.
std::uintmax_t CachingImageLoader::diskCacheSize() { return disk_->size(); }

void CachingImageLoader::clearDiskCache(std::function<void()> completion) {
  disk_->clear([completion = std::move(completion)] {
    // The disk cache calls back on its own queue, so the completion is sent on to the main run
    // loop.
    if (completion) kit::dispatchMain(completion);
  });
}

void CachingImageLoader::clearMemoryCache() { memory_.clear(); }

}  // namespace services
