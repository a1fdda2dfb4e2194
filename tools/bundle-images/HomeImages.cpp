#include <array>
#include <string>

#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Gradient.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

// The home grid draws its icons at about 30 points; drawn larger, they stay sharp when scaled.
constexpr kit::Size kGridIconSize{60, 60};
// The header photo fills the screen's width at a ratio of 3:2.
constexpr kit::Size kHeaderSize{375, 250};

BundleImage gridIcon(const char* name, kit::Color disc, Glyph glyph) {
  return {name, kGridIconSize, [disc, glyph](kit::Canvas& canvas) {
            const kit::Point center{kGridIconSize.width / 2, kGridIconSize.height / 2};
            canvas.fillCircle(center, kGridIconSize.width / 2, disc);
            drawGlyph(canvas, glyph, squareAround(center, 34), kWhite, 1.8);
          }};
}

// A landscape in the photo's accent colour: a sky fading to a lighter horizon, a low sun and two
// rolling hills, so the white header text reads over any of the seven.
BundleImage headerPhoto(int number, kit::Color accent) {
  return {"home_header" + std::to_string(number), kHeaderSize, [accent](kit::Canvas& canvas) {
            const kit::Rect whole{{0, 0}, kHeaderSize};
            const kit::Color horizon =
                kit::Color::rgb((accent.red + 255) / 2, (accent.green + 255) / 2, (accent.blue + 255) / 2);
            fillVerticalGradient(canvas, whole, accent, horizon);
            canvas.fillCircle({kHeaderSize.width * 0.78, kHeaderSize.height * 0.3}, 28, kWhite.withAlpha(0.35));
            canvas.fillEllipse({-80, kHeaderSize.height * 0.62, 330, 220}, accent.withAlpha(0.55));
            canvas.fillEllipse({150, kHeaderSize.height * 0.7, 320, 200}, accent.withAlpha(0.75));
          }};
}

// The notice list's date tag: a calendar leaf, grey for older notices, orange for today's.
BundleImage dateTag(const char* name, kit::Color color) {
  return {name, {30, 38}, [color](kit::Canvas& canvas) {
            canvas.fillRoundedRect({1, 4, 28, 33}, 4, color);
            canvas.fillRect({1, 12, 28, 1}, kWhite.withAlpha(0.8));
            canvas.fillRoundedRect({7, 1, 3, 7}, 1.5, color);
            canvas.fillRoundedRect({20, 1, 3, 7}, 1.5, color);
          }};
}

// The notice list's read mark: an eye, grey once read, brand blue while unread.
BundleImage readMark(const char* name, kit::Color color) {
  return {name, {17, 12}, [color](kit::Canvas& canvas) {
            canvas.strokeEllipse({1, 1.5, 15, 9}, color, 1.4);
            canvas.fillCircle({8.5, 6}, 2.4, color);
          }};
}

}  // namespace

std::vector<BundleImage> homeImages() {
  constexpr std::array<kit::Color, HomePhotoCount> kAccents = {
      kit::Color::rgb(59, 124, 201), kit::Color::rgb(233, 99, 70),  kit::Color::rgb(222, 70, 123),
      kit::Color::rgb(214, 61, 60),  kit::Color::rgb(218, 147, 52), kit::Color::rgb(14, 28, 54),
      kit::Color::rgb(87, 108, 204),
  };
  std::vector<BundleImage> images = {
      gridIcon("h_icon_jsz", kit::Color::rgb(255, 152, 67), Glyph::child),
      gridIcon("h_icon_jk", kit::Color::rgb(238, 84, 84), Glyph::photo),
      gridIcon("h_icon_yq", kit::Color::rgb(76, 194, 120), Glyph::bubble),
      gridIcon("h_icon_kc", kBrand, Glyph::grid),
      gridIcon("h_icon_ys", kit::Color::rgb(140, 200, 60), Glyph::sprout),
      gridIcon("h_icon_tz", kit::Color::rgb(255, 186, 40), Glyph::bell),
      gridIcon("h_icon_xx", kit::Color::rgb(150, 110, 230), Glyph::feedback),
      gridIcon("h_icon_tx", kit::Color::rgb(40, 190, 200), Glyph::info),
      gridIcon("h_icon_ly", kit::Color::rgb(250, 110, 160), Glyph::house),
      {"share_white",
       {22, 22},
       [](kit::Canvas& canvas) {
         drawGlyph(canvas, Glyph::share, {0, 0, 22, 22}, kWhite);
       }},
      dateTag("n_date_a", kit::Color::rgb(170, 178, 190)),
      dateTag("n_date_b", kit::Color::rgb(255, 152, 67)),
      readMark("icon_read", kTabGrey),
      readMark("icon_read_a", kBrand),
  };
  for (int number = 1; number <= HomePhotoCount; ++number) {
    images.push_back(headerPhoto(number, kAccents.at(static_cast<std::size_t>(number - 1))));
  }
  return images;
}

}  // namespace bundle_images
