#pragma once

#include <functional>

#include "kit/gfx/Canvas.h"

namespace bundle_images {

// Line drawings designed on a 24 × 24 grid, as icon sets are, so one shape serves every size.
enum class Glyph {
  person,
  child,
  lock,
  phone,
  chevronLeft,
  chevronRight,
  house,
  bubble,
  feedback,
  sprout,
  grid,
  bell,
  info,
  question,
  trash,
  speaker,
  gear,
  photo,
  share,
  plus,
  cross,
  refresh,
  expand,
};

// Strokes `glyph` in `color`, its 24-unit grid mapped onto the square `box`; `lineWidth` is in
// grid units, so it scales with the box.
void drawGlyph(kit::Canvas& canvas, Glyph glyph, kit::Rect box, kit::Color color, double lineWidth = 1.75);

// A square box of `side` points centred on `center`, for glyphs drawn into a non-square image.
kit::Rect squareAround(kit::Point center, double side);

// The whole canvas, for drawings placed relative to their image.
kit::Rect bounds(const kit::Canvas& canvas);

// Draws `glyph` scaled so that `side` points hold its 24-unit grid, centred in the image.
std::function<void(kit::Canvas&)> centredGlyph(Glyph glyph, double side, kit::Color color, double lineWidth);

// The filled head-and-shoulders silhouette of the placeholder avatars, on the same grid.
void fillPersonSilhouette(kit::Canvas& canvas, kit::Rect box, kit::Color color);
// Shoulder-length hair to draw behind that silhouette, on the same box.
void fillLongHair(kit::Canvas& canvas, kit::Rect box, kit::Color color);

}  // namespace bundle_images
