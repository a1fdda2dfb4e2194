/*
 * Builds the launch screens, the guide page, the login backdrop, the login logo and the app icon.
 * A blue gradient with two faint discs is the backdrop for the launch screens and the login
 * background. The guide page paints no background of its own, only discs, the logo tile, a row of
 * four feature glyphs and an outlined go button. The app icon puts a white logo straight onto the
 * gradient. Positions come from each canvas's size, so one drawing serves all three launch-screen
 * sizes.
 */
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Gradient.h"
#include "tools/bundle-images/Logo.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

constexpr kit::Color kBackdropTop = kit::Color::rgb(98, 172, 255);
constexpr kit::Color kBackdropBottom = kit::Color::rgb(58, 136, 242);

// Two faint discs breaking up the plain blue, placed relative to the screen's size.
void drawSoftDiscs(kit::Canvas& canvas, double alpha) {
  const kit::Size size = canvas.size();
  canvas.fillCircle({size.width * 0.95, size.height * 0.08}, size.width * 0.45, kWhite.withAlpha(alpha));
  canvas.fillCircle({size.width * 0.02, size.height * 0.95}, size.width * 0.55, kWhite.withAlpha(alpha));
}

void drawBrandBackdrop(kit::Canvas& canvas) {
  fillVerticalGradient(canvas, {{0, 0}, canvas.size()}, kBackdropTop, kBackdropBottom);
  drawSoftDiscs(canvas, 0.07);
}

void drawLaunchScreen(kit::Canvas& canvas) {
  drawBrandBackdrop(canvas);
  const kit::Size size = canvas.size();
  drawLogoTile(canvas, squareAround({size.width / 2, size.height * 0.38}, 96));
}

// The one guide page lies over dark blue; its button is the band 150 to 50 points above the
// bottom edge, so the "go" mark sits in the middle of that band.
void drawGuidePage(kit::Canvas& canvas) {
  const kit::Size size = canvas.size();
  drawSoftDiscs(canvas, 0.05);
  drawLogoTile(canvas, squareAround({size.width / 2, size.height * 0.3}, 120));

  constexpr Glyph kFeatures[] = {Glyph::house, Glyph::bubble, Glyph::sprout, Glyph::photo};
  constexpr double kDisc = 52, kGap = 20;
  const double rowWidth = 4 * kDisc + 3 * kGap;
  for (int i = 0; i < 4; ++i) {
    // The row is 4 × 52 + 3 × 20 = 268 points wide and centred: on a 375-point width the disc
    // centres fall at 79.5, 151.5, 223.5 and 295.5.
    const kit::Point center{(size.width - rowWidth) / 2 + kDisc / 2 + i * (kDisc + kGap), size.height * 0.56};
    canvas.fillCircle(center, kDisc / 2, kWhite.withAlpha(0.14));
    drawGlyph(canvas, kFeatures[i], squareAround(center, 28), kWhite, 1.6);
  }

  // The top is at height − 122 and the button is 44 high, so its centre sits 100 points above the
  // bottom, in the middle of the 150-to-50 band.
  const kit::Rect go{(size.width - 160) / 2, size.height - 100 - 22, 160, 44};
  canvas.strokeRoundedRect(go, 22, kWhite, 1.5);
  drawGlyph(canvas, Glyph::chevronRight, squareAround(go.center(), 20), kWhite, 2.2);
}

void drawAppIcon(kit::Canvas& canvas) {
  const kit::Rect whole{{0, 0}, canvas.size()};
  fillVerticalGradient(canvas, whole, kBackdropTop, kBackdropBottom);
  // Insetting 16% on each side leaves the logo the middle 68%, which is 40.8 points of the
  // 60-point icon.
  drawLogo(canvas, whole.insetBy(whole.width() * 0.16, whole.height() * 0.16), kWhite, kBrand);
}

}  // namespace

std::vector<BundleImage> launchImages() {
  return {
      {"Default", {320, 480}, drawLaunchScreen},
      {"Default-568h@2x", {320, 568}, drawLaunchScreen},
      {"Default-667h", {375, 667}, drawLaunchScreen},
      {"pmrload_v4_3", {375, 667}, drawGuidePage},
      {"login_bg", {375, 667}, drawBrandBackdrop},
      {"login_icon",
       {80, 80},
       [](kit::Canvas& canvas) {
         drawLogoTile(canvas, {0, 0, 80, 80});
       }},
      {"icon", {60, 60}, drawAppIcon},
  };
}

}  // namespace bundle_images
