#include "bench/feeds/CachedImages.h"

#include <functional>
#include <utility>

#include "kit/foundation/Data.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/ui/View.h"

namespace bench {

namespace {

constexpr int photoCount = 9;
constexpr int photoSide = 1080;  // pixels, as phones upload them

// A photograph's worth of JPEG: gradients and blocks, so the decoder has real work.
kit::Data photoJpeg(int seed) {
  kit::Canvas canvas({photoSide, photoSide}, 1);
  for (int band = 0; band < 12; ++band) {
    const int shade = (seed * 37 + band * 19) % 200;
    canvas.fillRect({0, band * 90.0, photoSide, 90}, kit::Color::rgb(40 + shade / 2, 90 + shade / 3, 55 + shade));
    canvas.fillRect({band * 90.0, band * 90.0, 90, 90}, kit::Color::rgb(250 - shade, 200, shade));
  }
  return canvas.snapshot()->jpegData(0.85);
}

}  // namespace

CachedImages::CachedImages(int tilePixels) {
  for (int seed = 0; seed < photoCount; ++seed) {
    photos_.push_back(kit::Image::fromDataCovering(photoJpeg(seed), tilePixels, tilePixels));
  }
}

void CachedImages::clearDiskCache(std::function<void()> completion) {
  if (completion) completion();
}

void CachedImages::load(services::ImageLoadTarget target, const std::string& url, std::shared_ptr<kit::Image>,
                        Completion completion) {
  const auto& image = photos_[std::hash<std::string>{}(url) % photos_.size()];
  if (const auto view = target.view.lock()) target.show(*view, image);
  if (completion) completion(image, url);
}

}  // namespace bench
