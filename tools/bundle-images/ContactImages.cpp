/*
 * Draws the address book's entry-row icons as white glyphs on rounded coloured tiles, and adds two
 * white glyph icons for the bar.
 */
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

// Every entry tile is drawn at this square size, so each glyph is placed the same way inside its
// tile.
constexpr kit::Size kEntryIconSize{36, 36};
constexpr kit::Color kRequestOrange = kit::Color::rgb(255, 159, 67);
constexpr kit::Color kGroupGreen = kit::Color::rgb(76, 194, 120);
constexpr kit::Color kQQBlue = kit::Color::rgb(18, 183, 245);
constexpr kit::Color kWeixinGreen = kit::Color::rgb(26, 173, 25);
constexpr kit::Size kAddUserIconSize{22, 22};

// A white mark on a rounded tile, as the address book's entry rows show them.
auto entryTile(kit::Color fill, Glyph glyph) {
  return [fill, glyph](kit::Canvas& canvas) {
    const kit::Rect tile{{0, 0}, canvas.size()};
    canvas.fillRoundedRect(tile, 6, fill);
    // The glyph square is 62% of the tile width: 22.32 points on a 36-point tile, centred.
    drawGlyph(canvas, glyph, squareAround(tile.center(), tile.width() * 0.62), kWhite, 1.8);
  };
}

// The requests screen's bar button: a person with a plus, white on the bar.
void addUserBarIcon(kit::Canvas& canvas) {
  const kit::Rect box{{0, 0}, canvas.size()};
  // On the 22-point canvas, the person is centred at (8.8, 11) and is 17.6 points across. The plus
  // is centred at (17.6, 6.6) and is 9.9 points across, with a heavier line of 3.
  drawGlyph(canvas, Glyph::person, squareAround({box.width() * 0.4, box.height() * 0.5}, box.width() * 0.8), kWhite, 2);
  drawGlyph(canvas, Glyph::plus, squareAround({box.width() * 0.8, box.height() * 0.3}, box.width() * 0.45), kWhite, 3);
}

}  // namespace

std::vector<BundleImage> contactImages() {
  return {
      {"msg_newuser", kEntryIconSize, entryTile(kRequestOrange, Glyph::person)},
      {"msg_groupchat_d", kEntryIconSize, entryTile(kGroupGreen, Glyph::bubble)},
      {"msg_grouping", kEntryIconSize, entryTile(kBrand, Glyph::grid)},
      {"msg_adduser", kEntryIconSize, entryTile(kRequestOrange, Glyph::plus)},
      {"msg_phone", kEntryIconSize, entryTile(kGroupGreen, Glyph::phone)},
      {"msg_qq", kEntryIconSize, entryTile(kQQBlue, Glyph::person)},
      {"msg_wx", kEntryIconSize, entryTile(kWeixinGreen, Glyph::bubble)},
      {"add_user_icon", kAddUserIconSize, addUserBarIcon},
      {"icon_add",
       {22, 22},
       [](kit::Canvas& canvas) {
         // Here the glyph's grid covers the whole canvas, with no inset.
         drawGlyph(canvas, Glyph::plus, {{0, 0}, canvas.size()}, kWhite, 2);
       }},
  };
}

}  // namespace bundle_images
