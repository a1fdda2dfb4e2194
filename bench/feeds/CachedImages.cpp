/*
 * Stands in for a warmed image cache in the feed benchmarks: demoPictures lays out a post's media
 * by id, and CachedImages decodes nine generated photographs once, at tile size, then answers
 * every load from them.
 */
#include "bench/feeds/CachedImages.h"

#include <array>
#include <functional>
#include <string>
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
  // Twelve 90-pixel bands cover the 1080-pixel height, each with a block on the diagonal; shade
  // stays within 0 to 199, so every channel stays within 0 to 255.
  for (int band = 0; band < 12; ++band) {
    const int shade = (seed * 37 + band * 19) % 200;
    canvas.fillRect({0, band * 90.0, photoSide, 90}, kit::Color::rgb(40 + shade / 2, 90 + shade / 3, 55 + shade));
    canvas.fillRect({band * 90.0, band * 90.0, 90, 90}, kit::Color::rgb(250 - shade, 200, shade));
  }
  return canvas.snapshot()->jpegData(0.85);
}

}  // namespace

kit::Value demoPictures(std::int64_t postId) {
  constexpr const char* host = "http://127.0.0.1/";
  const int kind = static_cast<int>(postId % 6);
  kit::Value list = kit::Value::array();
  if (kind == 5) {
    list.push_back({{"type", "1"}, {"res", std::string(host) + "video/" + std::to_string(postId) + ".mp4"}});
    return list;
  }
  // Post 9 is kind 3: nine photos, ids 180 to 188; with at most twelve per post, postId * 20 +
  // photo stays unique.
  const int count = std::array{0, 1, 4, 9, 12}[static_cast<std::size_t>(kind)];
  for (int photo = 0; photo < count; ++photo) {
    list.push_back(
        {{"type", "0"}, {"res", std::string(host) + "photo/" + std::to_string(postId * 20 + photo) + ".jpg"}});
  }
  return list;
}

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
  // Hashing the URL gives the same photo for the same address within a run; the placeholder is
  // ignored, the view is shown only if it still lives, and completion runs before load returns.
  const auto& image = photos_[std::hash<std::string>{}(url) % photos_.size()];
  if (const auto view = target.view.lock()) target.show(*view, image);
  if (completion) completion(image, url);
}

}  // namespace bench
