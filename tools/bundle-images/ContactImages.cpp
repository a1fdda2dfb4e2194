#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

constexpr kit::Size kEntryIconSize{36, 36};
constexpr kit::Color kRequestOrange = kit::Color::rgb(255, 159, 67);
constexpr kit::Color kGroupGreen = kit::Color::rgb(76, 194, 120);

// A white mark on a rounded tile, as the address book's entry rows show them.
auto entryTile(kit::Color fill, Glyph glyph) {
  return [fill, glyph](kit::Canvas& canvas) {
    const kit::Rect tile{{0, 0}, canvas.size()};
    canvas.fillRoundedRect(tile, 6, fill);
    drawGlyph(canvas, glyph, squareAround(tile.center(), tile.width() * 0.62), kWhite, 1.8);
  };
}

}  // namespace

std::vector<BundleImage> contactImages() {
  return {
      {"msg_newuser", kEntryIconSize, entryTile(kRequestOrange, Glyph::person)},
      {"msg_groupchat_d", kEntryIconSize, entryTile(kGroupGreen, Glyph::bubble)},
      {"msg_grouping", kEntryIconSize, entryTile(kBrand, Glyph::grid)},
      {"icon_add",
       {22, 22},
       [](kit::Canvas& canvas) {
         drawGlyph(canvas, Glyph::plus, {{0, 0}, canvas.size()}, kWhite, 2);
       }},
  };
}

}  // namespace bundle_images
