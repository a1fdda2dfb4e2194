/*
 * Finds the largest square inside a picture and renders it by drawing the whole picture, shifted,
 * onto a canvas the size of that square.
 */
#include "kit/ui/photos/SquareCrop.h"

#include <algorithm>
#include <cmath>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"

namespace kit {

Rect squareCropRect(int pixelWidth, int pixelHeight, double position) {
  const int side = std::min(pixelWidth, pixelHeight);
  if (side <= 0) return {};
  // A NaN position is taken as the middle.
  const double along = std::clamp(std::isnan(position) ? 0.5 : position, 0.0, 1.0);
  const double slack = std::max(pixelWidth, pixelHeight) - side;
  // Example: 400×300 at position 0.25 gives side 300, slack 100 and start 25, so the square is
  // {25, 0, 300, 300}.
  const double start = std::round(slack * along);
  if (pixelWidth >= pixelHeight) return {start, 0, static_cast<double>(side), static_cast<double>(side)};
  return {0, start, static_cast<double>(side), static_cast<double>(side)};
}

std::shared_ptr<Image> cropToSquare(const Image& picture, double position) {
  const Rect crop = squareCropRect(picture.pixelWidth(), picture.pixelHeight(), position);
  if (crop.width() <= 0) return nullptr;
  // At scale 1 a point is a pixel, so the picture is drawn at its pixel size, shifted.
  Canvas canvas(crop.size, 1);
  // Shifting by minus the crop origin puts the square's corner at the canvas origin; the rest of
  // the picture falls outside the canvas.
  canvas.drawImage(picture, {-crop.x(), -crop.y(), static_cast<double>(picture.pixelWidth()),
                             static_cast<double>(picture.pixelHeight())});
  return canvas.snapshot();
}

}  // namespace kit
