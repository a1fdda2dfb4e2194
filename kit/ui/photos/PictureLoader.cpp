/*
 * Decoding runs on a serial queue made from the given name, so loads finish in the order they were
 * asked for. Each result is handed back through dispatchMain, where the completion runs only if it
 * is set. fitting shrinks a picture whose longer side exceeds the limit and keeps its proportions.
 */
#include "kit/ui/photos/PictureLoader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/gfx/Image.h"

namespace kit {

PictureLoader::PictureLoader(std::string queueName) : queue_(DispatchQueue::serial(std::move(queueName))) {}

void PictureLoader::load(std::filesystem::path file, int maxPixelSide, Completion completion) {
  queue_->async([file = std::move(file), maxPixelSide, completion = std::move(completion)]() mutable {
    auto picture = fitting(Image::fromFile(file.string()), maxPixelSide);
    dispatchMain([completion = std::move(completion), picture = std::move(picture)]() mutable {
      if (completion) completion(std::move(picture));
    });
  });
}

std::shared_ptr<Image> PictureLoader::fitting(std::shared_ptr<Image> picture, int maxPixelSide) {
  if (!picture || maxPixelSide <= 0) return picture;
  const int longer = std::max(picture->pixelWidth(), picture->pixelHeight());
  if (longer <= maxPixelSide) return picture;
  const double factor = static_cast<double>(maxPixelSide) / longer;
  // Example: 4000×3000 with a limit of 1000 gives factor 0.25 and 1000×750; max(1, …) keeps a very
  // thin picture at least one pixel on each side.
  const int width = std::max(1, static_cast<int>(std::lround(picture->pixelWidth() * factor)));
  const int height = std::max(1, static_cast<int>(std::lround(picture->pixelHeight() * factor)));
  return picture->scaledToPixelSize(width, height);
}

}  // namespace kit
