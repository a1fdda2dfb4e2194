#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ImageLoader.h"

namespace bench {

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
