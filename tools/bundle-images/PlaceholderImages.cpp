#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

constexpr kit::Size kAvatarSize{60, 60};
constexpr kit::Size kChannelAvatarSize{50, 50};

// The silhouette stands on the bottom edge, as a bust in a frame does.
kit::Rect silhouetteBox(const kit::Canvas& canvas) {
  const kit::Size size = canvas.size();
  const double side = size.width * 0.74;
  return {(size.width - side) / 2, size.height - side, side, side};
}

void drawAvatar(kit::Canvas& canvas) {
  canvas.clear(kBrandMist);
  fillPersonSilhouette(canvas, silhouetteBox(canvas), kBrand);
}

void drawGirlAvatar(kit::Canvas& canvas) {
  canvas.clear(kBrandMist);
  fillLongHair(canvas, silhouetteBox(canvas), kBrandDeep);
  fillPersonSilhouette(canvas, silhouetteBox(canvas), kBrand);
}

auto channelAvatar(Glyph glyph) {
  return [glyph](kit::Canvas& canvas) {
    const kit::Rect tile = bounds(canvas);
    canvas.fillRoundedRect(tile, 8, kBrand);
    drawGlyph(canvas, glyph, squareAround(tile.center(), tile.width() * 0.6), kWhite, 1.7);
  };
}

// A light grey card with a picture mark, shown until a picture arrives or when there is none.
auto pictureCard(double glyphSide) {
  return [glyphSide](kit::Canvas& canvas) {
    canvas.clear(kPlaceholderFill);
    drawGlyph(canvas, Glyph::photo, squareAround(bounds(canvas).center(), glyphSide), kPlaceholderGlyph, 1.4);
  };
}

auto solid(kit::Color color) {
  return [color](kit::Canvas& canvas) { canvas.clear(color); };
}

}  // namespace

std::vector<BundleImage> placeholderImages() {
  return {
      {"u_head", kAvatarSize, drawAvatar},
      {"u_head_g", kAvatarSize, drawGirlAvatar},
      {"msg_setting", kChannelAvatarSize, channelAvatar(Glyph::gear)},
      {"msg_home", kChannelAvatarSize, channelAvatar(Glyph::house)},
      {"msg_user", kChannelAvatarSize, channelAvatar(Glyph::person)},
      {"_placeholder", {100, 100}, pictureCard(40)},
      {"no_img", {300, 150}, pictureCard(56)},
      // Laid as a pattern or stretched over the screen, so a small tile is enough.
      {"alpha", {8, 8}, solid(kit::Color::blackColor().withAlpha(0.4))},
      {"line", {8, 1}, solid(kSeparator)},
      {"list_line", {8, 0.5}, solid(kSeparator)},
      {"blue_line", {8, 1}, solid(kBrandLight)},
  };
}

}  // namespace bundle_images
