#pragma once

#include <memory>

#include "kit/foundation/Result.h"
#include "kit/media/FfmpegHandles.h"

namespace kit {
class Image;
}

namespace kit::media {

// Moves pixels between our images (Cairo's native-endian ARGB words) and codec frames, scaling
// as needed. One converter serves one stream: it keeps its scaler while sizes stay the same.
class PixelConverter {
 public:
  // Draws `image` over the whole of `frame`, whose buffers, format and size are set.
  Result<void> fill(AVFrame& frame, const Image& image);
  // The frame as an opaque image of its own size, scale 1.
  Result<std::shared_ptr<Image>> imageOf(const AVFrame& frame);

 private:
  ScalerHandle scaler_;
};

}  // namespace kit::media
