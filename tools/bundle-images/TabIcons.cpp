/*
 * Builds the tab bar's icon entries. For each of four tabs it adds two 25-point images of the same
 * glyph: grey under the name plus "_a", brand colour under "_b". That makes eight entries in tab
 * order.
 */
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

constexpr kit::Size kTabIconSize{25, 25};

struct Tab {
  const char* name;
  Glyph glyph;
};

// "<name>_a" is the normal image, "<name>_b" the selected one; the bar draws both untinted.
void addTab(std::vector<BundleImage>& images, Tab tab) {
  for (const auto& [suffix, color] : {std::pair{"_a", kTabGrey}, std::pair{"_b", kBrand}}) {
    // Each lambda captures the glyph and the pair's colour by value, because tab and the loop
    // variables end with the call.
    images.push_back({std::string(tab.name) + suffix, kTabIconSize, [glyph = tab.glyph, color](kit::Canvas& canvas) {
                        drawGlyph(canvas, glyph, {{0, 0}, kTabIconSize}, color, 1.6);
                      }});
  }
}

}  // namespace

std::vector<BundleImage> tabIcons() {
  std::vector<BundleImage> images;
  for (const Tab tab : {Tab{"tab_home", Glyph::house}, Tab{"tab_msg", Glyph::bubble}, Tab{"tab_cz", Glyph::sprout},
                        Tab{"tab_more", Glyph::grid}}) {
    addTab(images, tab);
  }
  return images;
}

}  // namespace bundle_images
