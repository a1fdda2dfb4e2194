/*
 * Draws the house-and-sprout mark by scaling the canvas so a 24-unit grid fills the box. It fills
 * the house first, then the leaves and stem over it. The tile variant puts a white rounded backing
 * under a brand-blue mark.
 */
#include "tools/bundle-images/Logo.h"

#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

// On a 24-unit grid, as the glyphs are.
kit::Path houseShape() {
  kit::Path path;
  path.moveTo({12, 2.5}).lineTo({22, 11}).lineTo({19.5, 11}).lineTo({19.5, 21.5});
  path.lineTo({4.5, 21.5}).lineTo({4.5, 11}).lineTo({2, 11}).close();
  return path;
}

kit::Path leaves() {
  kit::Path path;
  path.moveTo({12, 16.5}).curveTo({11.2, 13.2}, {8.8, 12}, {6.8, 12.2}).curveTo({6.8, 14.8}, {8.8, 16.8}, {12, 16.5});
  path.moveTo({12, 15}).curveTo({12.4, 11.8}, {14.6, 10}, {17.4, 10}).curveTo({17.4, 13.2}, {15.2, 15.2}, {12, 15});
  return path;
}

}  // namespace

void drawLogo(kit::Canvas& canvas, kit::Rect box, kit::Color house, kit::Color sprout) {
  // The save/restore pair keeps this translate and scale from reaching later drawing on the
  // canvas.
  canvas.save();
  canvas.translate(box.x(), box.y());
  // A non-square box stretches the mark, and the stem's 1.3 width is in grid units, so it scales
  // too.
  canvas.scaleBy(box.width() / 24, box.height() / 24);
  canvas.fillPath(houseShape(), house);
  canvas.fillPath(leaves(), sprout);
  canvas.drawLine({12, 21.5}, {12, 14.5}, sprout, 1.3);
  canvas.restore();
}

void drawLogoTile(kit::Canvas& canvas, kit::Rect box) {
  canvas.fillRoundedRect(box, box.width() * 0.22, kWhite);
  // An 80-point tile draws the mark in its middle 54.4 points.
  drawLogo(canvas, box.insetBy(box.width() * 0.16, box.height() * 0.16), kBrand, kWhite);
}

}  // namespace bundle_images
