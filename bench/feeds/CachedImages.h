#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "services/ImageLoader.h"

namespace bench {

// A feed post's media in turn by `postId`: text only, 1, 4, 9 and 12 photos (a circle's ninth tile
// says "+ 3"), and a video, each at an address of the loopback host.
kit::Value demoPictures(std::int64_t postId);

// An image loader whose memory cache already holds every picture: each URL answers at once with
// one of a few photographs, decoded as small as a feed tile shows them, as the caching loader
// keeps them once a feed has been scrolled through.
class CachedImages final : public services::ImageLoader {
 public:
  explicit CachedImages(int tilePixels);

  std::uintmax_t diskCacheSize() override { return 0; }
  void clearDiskCache(std::function<void()> completion) override;
  void clearMemoryCache() override {}

 protected:
  void load(services::ImageLoadTarget target, const std::string& url, std::shared_ptr<kit::Image> placeholder,
            Completion completion) override;

 private:
  std::vector<std::shared_ptr<kit::Image>> photos_;
};

}  // namespace bench
