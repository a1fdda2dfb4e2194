/*
 * Draws the request form's controls: two identical input frames, an unchecked and a checked box,
 * and white list and plus marks that paint no background.
 */
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

// A white field with a hairline border, kept by the stretch caps.
void drawInputFrame(kit::Canvas& canvas) {
  // The quarter-point inset keeps the 0.5 hairline, which is centred on the frame's edge, inside
  // the image.
  const kit::Rect frame = bounds(canvas).insetBy(0.25, 0.25);
  canvas.fillRoundedRect(frame, 5, kWhite);
  canvas.strokeRoundedRect(frame, 5, kSeparator, 0.5);
}

void drawCheckBox(kit::Canvas& canvas, bool checked) {
  const kit::Rect box = bounds(canvas).insetBy(1, 1);
  if (checked) {
    canvas.fillRoundedRect(box, 3, kBrand);
    kit::Path tick;
    // On the 16-point image the box spans 1 to 15, so the tick runs through (5, 8), (8.5, 10.5)
    // and (11.5, 5.5).
    tick.moveTo({box.minX() + 4, box.midY()});
    tick.lineTo({box.minX() + 7.5, box.maxY() - 4.5});
    tick.lineTo({box.maxX() - 3.5, box.minY() + 4.5});
    canvas.strokePath(tick, kWhite, 1.8, kit::LineCap::round);
  } else {
    canvas.fillRoundedRect(box, 3, kWhite);
    canvas.strokeRoundedRect(box, 3, kArrowGrey, 1);
  }
}

// Three lines with a dot before each: the list of requests.
void drawListIcon(kit::Canvas& canvas) {
  for (int line = 0; line < 3; ++line) {
    // The lines fall at y 5.5, 11 and 16.5, each with a dot at x 4 before a stroke from 8 to 19.
    const double y = 5.5 + line * 5.5;
    canvas.fillCircle({4, y}, 1.3, kWhite);
    canvas.drawLine({8, y}, {19, y}, kWhite, 1.6, kit::LineCap::round);
  }
}

}  // namespace

std::vector<BundleImage> requestFormImages() {
  return {
      {"input_txt", {22, 22}, drawInputFrame},
      {"input_bg", {22, 22}, drawInputFrame},
      {"g_check_a", {16, 16}, [](kit::Canvas& canvas) { drawCheckBox(canvas, false); }},
      {"g_check_b", {16, 16}, [](kit::Canvas& canvas) { drawCheckBox(canvas, true); }},
      {"icon_list", {22, 22}, drawListIcon},
      {"icon_addtie",
       {22, 22},
       [](kit::Canvas& canvas) {
         // The box matches the 22-point image, so the plus glyph's grid fills it.
         drawGlyph(canvas, Glyph::plus, squareAround(bounds(canvas).center(), 22), kWhite, 2);
       }},
  };
}

}  // namespace bundle_images
