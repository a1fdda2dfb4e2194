#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Image.h"
#include "widgets/ImageOrientation.h"

// Image utilities the screens share: JPEG under a size limit for uploads, plain colour images
// and a few picture operations.
class QTool {
 public:
  QTool() = delete;

  // JPEG data of at most `maxFileSizeKB` × 1024 bytes: quality 0.9, then down by 0.1 to 0.1;
  // when even 0.1 is too large the picture is scaled down until the data fits (or is one pixel).
  static kit::Data imageDataScaledToMaxFileSize(const kit::Image& image, int maxFileSizeKB);
  // The image decoded from imageDataScaledToMaxFileSize; nullptr when encoding failed.
  static std::shared_ptr<kit::Image> imageScaledToMaxFileSize(const kit::Image& image, int maxFileSizeKB);

  // A 10 × 10 point image at scale 1 with an alpha channel, filled with `color`.
  static std::shared_ptr<kit::Image> imageWithColor(kit::Color color);
  // The bundle image stretchable around its centre point; nullptr when there is none.
  static std::shared_ptr<kit::Image> resizableImageNamed(const std::string& name);

  // A gaussian-like blur of `inputRadius` pixels (three box passes each way); the picture's
  // edges fade, as they do under the platform's filter. Passed through scaleIfNeeded.
  static std::shared_ptr<kit::Image> blur(const kit::Image& image, double inputRadius);
  // The same pixels at scale 2 on a scale-2 screen, otherwise at scale 1.
  static std::shared_ptr<kit::Image> scaleIfNeeded(const kit::Image& image);
  // The picture redrawn upright; an upright one comes back as it is.
  static std::shared_ptr<kit::Image> reOrientIfNeeded(const std::shared_ptr<kit::Image>& image,
                                                      ImageOrientation orientation);
  // The colour found most often among the pixels of the picture drawn into 50 × 50 pixels
  // (the first of them in reading order on a tie).
  static kit::Color mostColor(const kit::Image& image);
};
