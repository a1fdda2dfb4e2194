#include <functional>
#include <string>

#include "kit/gfx/Path.h"
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Gradient.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

constexpr kit::Size kRowSignSize{30, 30};
constexpr kit::Size kBarButtonSize{44, 44};
// Stretched across the player's width.
constexpr kit::Size kCoverSize{375, 44};
// Dark enough at the bar's far edge for white text and signs over any picture, the stream's own
// caption included.
constexpr kit::Color kCoverDark = kit::Color::blackColor().withAlpha(0.72);
constexpr kit::Color kCoverLight = kit::Color::blackColor().withAlpha(0.18);

enum class Sign { play, pause };

// A filled play triangle or pair of pause bars in the square `box`.
void fillSign(kit::Canvas& canvas, Sign sign, kit::Rect box, kit::Color color) {
  const double unit = box.width() / 24;
  const auto at = [&](double x, double y) { return kit::Point{box.x() + x * unit, box.y() + y * unit}; };
  if (sign == Sign::play) {
    canvas.fillPath(kit::Path().moveTo(at(7, 4.5)).lineTo(at(19.5, 12)).lineTo(at(7, 19.5)).close(), color);
    return;
  }
  for (const double left : {6.5, 14.0}) {
    canvas.fillRoundedRect({at(left, 5).x, at(left, 5).y, 3.5 * unit, 14 * unit}, unit, color);
  }
}

// The camera row's sign: white on a brand-blue disc, readable on the white and the grey rows.
auto rowSign(Sign sign) {
  return [sign](kit::Canvas& canvas) {
    const kit::Rect whole = bounds(canvas);
    canvas.fillCircle(whole.center(), whole.width() / 2 - 1, kBrand);
    fillSign(canvas, sign, squareAround(whole.center(), whole.width() * 0.5), kWhite);
  };
}

// A bar button's sign: white, standing on the bar's dark cover.
auto barSign(Sign sign) {
  return [sign](kit::Canvas& canvas) { fillSign(canvas, sign, squareAround(bounds(canvas).center(), 22), kWhite); };
}

auto cover(kit::Color top, kit::Color bottom) {
  return [top, bottom](kit::Canvas& canvas) { fillVerticalGradient(canvas, bounds(canvas), top, bottom); };
}

}  // namespace

std::vector<BundleImage> liveImages() {
  return {
      {"lv_play", kRowSignSize, rowSign(Sign::play)},
      {"lv_pause", kRowSignSize, rowSign(Sign::pause)},
      {"lv_play_a", kBarButtonSize, barSign(Sign::play)},
      {"lv_pause_a", kBarButtonSize, barSign(Sign::pause)},
      {"lv_zoom_big", kBarButtonSize, centredGlyph(Glyph::expand, 24, kWhite, 2)},
      {"lv_refresh", kBarButtonSize, centredGlyph(Glyph::refresh, 26, kWhite, 2)},
      {"lv_cover_top", kCoverSize, cover(kCoverDark, kCoverLight)},
      {"lv_cover_bot", kCoverSize, cover(kCoverLight, kCoverDark)},
  };
}

}  // namespace bundle_images
