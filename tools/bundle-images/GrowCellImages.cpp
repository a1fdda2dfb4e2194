#include "kit/gfx/Path.h"
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

// The record's praise and comment buttons are 30 × 20; their marks sit centred, 16 points high.
constexpr kit::Size kButtonSize{30, 20};
constexpr double kMarkSide = 16;

constexpr kit::Color kButtonGrey = kit::Color::rgb(150, 150, 150);
// The growth banner's green, so the child's placeholder belongs to its header.
constexpr kit::Color kGrowGreen = kit::Color::rgb(96, 190, 140);
constexpr kit::Color kGrowMist = kit::Color::rgb(226, 245, 234);

kit::Rect markBox(const kit::Canvas& canvas) {
  return squareAround({canvas.size().width / 2, canvas.size().height / 2}, kMarkSide);
}

void drawChildAvatar(kit::Canvas& canvas) {
  canvas.clear(kGrowMist);
  const double side = canvas.size().width * 0.8;
  drawGlyph(canvas, Glyph::child, squareAround({canvas.size().width / 2, canvas.size().height / 2}, side), kGrowGreen,
            1.6);
}

void drawCommentMark(kit::Canvas& canvas) { drawGlyph(canvas, Glyph::bubble, markBox(canvas), kButtonGrey, 1.8); }

// A raised thumb: a cuff on the left, the closed hand beside it and the thumb rising from its top.
void drawThumbUp(kit::Canvas& canvas) {
  const kit::Rect box = markBox(canvas);
  const double unit = box.width() / 16;
  const auto at = [&](double x, double y) { return kit::Point{box.x() + x * unit, box.y() + y * unit}; };
  const double line = 1.3 * unit;
  canvas.strokeRoundedRect({at(1, 7).x, at(1, 7).y, 3 * unit, 8 * unit}, unit, kButtonGrey, line);
  canvas.strokePath(kit::Path()
                        .moveTo(at(5, 7.5))
                        .lineTo(at(8, 2.5))
                        .curveTo(at(8.8, 1.2), at(10.6, 1.6), at(10.2, 3.4))
                        .lineTo(at(9.4, 6.5))
                        .lineTo(at(13.6, 6.5))
                        .curveTo(at(15.2, 6.5), at(15.4, 8), at(15, 9))
                        .lineTo(at(13.4, 13.8))
                        .curveTo(at(13, 14.8), at(12.4, 15), at(11.6, 15))
                        .lineTo(at(5, 15))
                        .close(),
                    kButtonGrey, line);
}

}  // namespace

std::vector<BundleImage> growCellImages() {
  return {
      {"u_head_a", {60, 60}, drawChildAvatar},
      {"g_comment", kButtonSize, drawCommentMark},
      {"g_dianzan", kButtonSize, drawThumbUp},
  };
}

}  // namespace bundle_images
