/*
 * Maps a resize suffix to a box and scales an image's pixel size into that box, never enlarging
 * it.
 */
#include "server/media/ThumbnailStyle.h"

#include <algorithm>
#include <cmath>

namespace school {

ThumbnailStyle::ThumbnailStyle(std::string name, int boxWidth, int boxHeight)
    : name_(std::move(name)), boxWidth_(boxWidth), boxHeight_(boxHeight) {}

std::optional<ThumbnailStyle> ThumbnailStyle::named(std::string_view suffix) {
  // Only these: every style is a file kept per image, so the set must stay small.
  if (suffix == "200h_200w_1e_2o") return ThumbnailStyle(std::string(suffix), 200, 200);
  if (suffix == "300h_300w_1e_2o") return ThumbnailStyle(std::string(suffix), 300, 300);
  if (suffix == "100w_2o") return ThumbnailStyle(std::string(suffix), 100, 0);
  return std::nullopt;
}

ThumbnailStyle::PixelSize ThumbnailStyle::sizeFor(int width, int height) const {
  // A missing or non-positive side gives 0 by 0.
  if (width <= 0 || height <= 0) return {};
  const double byWidth = static_cast<double>(boxWidth_) / width;
  // With a box height, the larger of the two ratios wins, so the image covers the box. For
  // example, 800 by 400 in a 200 by 200 box scales by max(0.25, 0.5) = 0.5 to 400 by 200. The cap
  // at 1 keeps a 150 by 100 image as it is.
  const double factor =
      std::min(1.0, boxHeight_ > 0 ? std::max(byWidth, static_cast<double>(boxHeight_) / height) : byWidth);
  // Each side keeps at least one pixel. For example, 1000 by 3 scaled to width 100 gives 100 by
  // 0.3, which rounds to 0 and becomes 1.
  return {std::max(1, static_cast<int>(std::lround(width * factor))),
          std::max(1, static_cast<int>(std::lround(height * factor)))};
}

}  // namespace school
