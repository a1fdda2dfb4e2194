/*
 * Builds the image entries for the settings and more-tab row icons. Each entry pairs a name and a
 * size with a drawing that strokes one glyph in the brand colour across the whole image.
 */
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

// The settings rows draw their icons at half the image's size (22 points); the more-tab rows
// draw theirs at 24 or 20 points.
constexpr kit::Size kSettingsIconSize{44, 44};
constexpr kit::Size kMoreIconSize{24, 24};

// The lambda copies size and glyph, so the entry stays valid after this call returns. The glyph's
// rect starts at the origin and takes the entry's own size.
BundleImage rowIcon(const char* name, kit::Size size, Glyph glyph) {
  return {name, size, [size, glyph](kit::Canvas& canvas) { drawGlyph(canvas, glyph, {{0, 0}, size}, kBrand, 1.6); }};
}

}  // namespace

std::vector<BundleImage> rowIcons() {
  return {
      rowIcon("s_icon_xxts", kSettingsIconSize, Glyph::bell),
      rowIcon("s_icon_gywm", kSettingsIconSize, Glyph::info),
      rowIcon("s_icon_qchc", kSettingsIconSize, Glyph::trash),
      rowIcon("s_icon_tsykg", kSettingsIconSize, Glyph::speaker),
      rowIcon("s_icon_pwd", kSettingsIconSize, Glyph::lock),
      rowIcon("s_icon_dqbb", kSettingsIconSize, Glyph::phone),
      rowIcon("m_icon_wdhz", kMoreIconSize, Glyph::child),
      rowIcon("m_icon_bbxc", kMoreIconSize, Glyph::photo),
      rowIcon("m_icon_sybz", kMoreIconSize, Glyph::question),
      rowIcon("m_icon_tjfx", kMoreIconSize, Glyph::share),
      rowIcon("more_feedback", kMoreIconSize, Glyph::feedback),
      rowIcon("m_icon_setting", kMoreIconSize, Glyph::gear),
  };
}

}  // namespace bundle_images
