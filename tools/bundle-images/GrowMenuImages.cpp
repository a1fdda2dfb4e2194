#include <functional>
#include <string>
#include <vector>

#include "kit/gfx/Font.h"
#include "kit/gfx/Path.h"
#include "kit/gfx/TextLayout.h"
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

// The menu's buttons are W - 180 wide and 0.27 of that high: 195 × 53 on a 375-point screen.
constexpr kit::Size kCardSize{195, 53};
constexpr kit::Size kScreenSize{375, 667};

// A white card with the kind's mark on the left and its name beside it.
void drawCard(kit::Canvas& canvas, const std::string& title, const std::function<void(kit::Rect)>& drawMark) {
  const kit::Rect card{{0, 0}, canvas.size()};
  canvas.fillRoundedRect(card.insetBy(0.5, 0.5), card.height() / 2, kWhite);
  const double side = card.height() - 22;
  drawMark({28, 11, side, side});
  kit::TextLayout layout(title, kit::Font::bold(16));
  layout.setColor(kBrand);
  const kit::Rect textBox{28 + side + 14, 0, card.width() - side - 56, card.height()};
  const double height = layout.measure(textBox.size).height;
  canvas.drawText(layout, {textBox.x(), textBox.midY() - height / 2, textBox.width(), height});
}

// A film camera: a body with a lens cone on its right.
void drawVideoMark(kit::Canvas& canvas, kit::Rect box) {
  const kit::Rect body{box.x(), box.y() + box.height() * 0.2, box.width() * 0.68, box.height() * 0.6};
  canvas.strokeRoundedRect(body, 3, kBrand, 2);
  kit::Path lens;
  lens.moveTo({body.maxX() + 2, body.midY()});
  lens.lineTo({box.maxX(), body.minY() + 1});
  lens.lineTo({box.maxX(), body.maxY() - 1});
  lens.close();
  canvas.fillPath(lens, kBrand);
}

}  // namespace

std::vector<BundleImage> growMenuImages() {
  return {
      {"g_send_bg", kScreenSize,
       [](kit::Canvas& canvas) {
         canvas.fillRect({{0, 0}, canvas.size()}, kit::Color::rgb(0, 0, 0, 0.6));
       }},
      {"g_send_1", kCardSize,
       [](kit::Canvas& canvas) {
         drawCard(canvas, "照片记录", [&](kit::Rect box) { drawGlyph(canvas, Glyph::photo, box, kBrand, 2); });
       }},
      {"g_send_2", kCardSize,
       [](kit::Canvas& canvas) { drawCard(canvas, "小视频", [&](kit::Rect box) { drawVideoMark(canvas, box); }); }},
  };
}

}  // namespace bundle_images
