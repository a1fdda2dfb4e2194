#include <string>

#include "kit/gfx/Path.h"
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Gradient.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

// The post's button bar shows its icons in 40 × 20 buttons beside 11-point titles.
constexpr kit::Size kBarIconSize{16, 16};
// A 375-point screen's width at 0.33 of it high, as the circle tables' header holds it.
constexpr kit::Size kBannerSize{375, 124};

constexpr kit::Color kBarGrey = kit::Color::rgb(160, 160, 160);
constexpr kit::Color kPraiseRed = kit::Color::rgb(245, 90, 90);
// The background of the praise and comment list, which the arrow points out of.
constexpr kit::Color kCommentListFill = kit::Color::rgb(243, 247, 250);

// A heart filling `box`: two lobes meeting in a point at the bottom.
kit::Path heart(kit::Rect box) {
  const double x = box.x();
  const double y = box.y();
  const double w = box.width();
  const double h = box.height();
  return kit::Path()
      .moveTo({x + w / 2, y + h})
      .curveTo({x + w * 0.1, y + h * 0.72}, {x - w * 0.05, y + h * 0.3}, {x + w * 0.25, y + h * 0.08})
      .curveTo({x + w * 0.38, y}, {x + w * 0.48, y + h * 0.1}, {x + w / 2, y + h * 0.22})
      .curveTo({x + w * 0.52, y + h * 0.1}, {x + w * 0.62, y}, {x + w * 0.75, y + h * 0.08})
      .curveTo({x + w * 1.05, y + h * 0.3}, {x + w * 0.9, y + h * 0.72}, {x + w / 2, y + h})
      .close();
}

// Praised: a filled red heart; not yet: a grey outline of the same heart.
void drawPraised(kit::Canvas& canvas) { canvas.fillPath(heart(bounds(canvas).insetBy(1.5, 2)), kPraiseRed); }

void drawNotPraised(kit::Canvas& canvas) {
  const kit::Rect box = bounds(canvas).insetBy(1.5, 2);
  canvas.fillPath(heart(box), kBarGrey);
  canvas.fillPath(heart(box.insetBy(1.4, 1.6)), kit::Color::whiteColor());
}

auto glyphImage(Glyph glyph, kit::Color color) {
  return [glyph, color](kit::Canvas& canvas) { drawGlyph(canvas, glyph, bounds(canvas), color, 1.8); };
}

auto barGlyph(Glyph glyph) { return glyphImage(glyph, kBarGrey); }

// A tail over the comment list pointing up at the praise and comment buttons.
void drawListArrow(kit::Canvas& canvas) {
  const kit::Size size = canvas.size();
  canvas.fillPath(kit::Path()
                      .moveTo({size.width / 2 - 8, size.height})
                      .lineTo({size.width / 2, size.height - 8})
                      .lineTo({size.width / 2 + 8, size.height})
                      .close(),
                  kCommentListFill);
}

// A play sign over a video's still: a white ring around a triangle, on a dark disc so it reads
// over any picture.
void drawPlaySign(kit::Canvas& canvas) {
  const kit::Point center = bounds(canvas).center();
  const double radius = canvas.size().width / 2 - 2;
  canvas.fillCircle(center, radius, kit::Color::blackColor().withAlpha(0.35));
  canvas.strokeCircle(center, radius, kWhite, 2.5);
  const double side = radius * 0.9;
  canvas.fillPath(kit::Path()
                      .moveTo({center.x - side * 0.35, center.y - side / 2})
                      .lineTo({center.x + side * 0.55, center.y})
                      .lineTo({center.x - side * 0.35, center.y + side / 2})
                      .close(),
                  kWhite);
}

// A circle's header picture: a sky in the circle's colour over a green meadow, and the circle's
// mark in a white disc on the right, where the advert banner above leaves it uncovered.
auto circleBanner(kit::Color sky, Glyph mark) {
  return [sky, mark](kit::Canvas& canvas) {
    const kit::Rect whole = bounds(canvas);
    const kit::Color horizon = kit::Color::rgb((sky.red + 255) / 2, (sky.green + 255) / 2, (sky.blue + 255) / 2);
    fillVerticalGradient(canvas, whole, sky, horizon);
    canvas.fillEllipse({-60, kBannerSize.height * 0.68, 300, 120}, kit::Color::rgb(140, 200, 90));
    canvas.fillEllipse({170, kBannerSize.height * 0.74, 280, 110}, kit::Color::rgb(110, 182, 72));
    canvas.fillCircle({60, 34}, 16, kWhite.withAlpha(0.4));
    const kit::Point markCenter{kBannerSize.width - 70, kBannerSize.height / 2};
    canvas.fillCircle(markCenter, 36, kWhite.withAlpha(0.9));
    drawGlyph(canvas, mark, squareAround(markCenter, 44), sky, 1.7);
  };
}

// The growth album's time-line marker: a brand-blue dot with a white core.
void drawTimelineMarker(kit::Canvas& canvas) {
  const kit::Point center{canvas.size().width / 2, canvas.size().width / 2 + 1};
  canvas.fillCircle(center, canvas.size().width / 2 - 1, kBrand);
  canvas.fillCircle(center, canvas.size().width / 5, kWhite);
}

// The emoji panel's tab: a smiling face in brand blue, as a selected tab shows.
void drawEmojiTab(kit::Canvas& canvas) {
  const kit::Point center = bounds(canvas).center();
  const double radius = canvas.size().width / 2 - 1;
  canvas.fillCircle(center, radius, kBrand);
  canvas.fillCircle({center.x - radius * 0.36, center.y - radius * 0.22}, radius * 0.13, kWhite);
  canvas.fillCircle({center.x + radius * 0.36, center.y - radius * 0.22}, radius * 0.13, kWhite);
  kit::Path smile;
  smile.arc({center.x, center.y + radius * 0.05}, radius * 0.5, 0.6, 2.54);
  canvas.fillPath(smile.close(), kWhite);
}

}  // namespace

std::vector<BundleImage> circleImages() {
  return {
      {"icon_praise", {16, 14}, drawPraised},
      {"icon_praise_gray", {16, 14}, drawNotPraised},
      {"icon_comment_gray", kBarIconSize, barGlyph(Glyph::bubble)},
      {"icon_share", kBarIconSize, barGlyph(Glyph::share)},
      {"arrow_up_g", {40, 10}, drawListArrow},
      {"play_icon", {50, 50}, drawPlaySign},
      {"img_class", kBannerSize, circleBanner(kBrand, Glyph::child)},
      {"img_school", kBannerSize, circleBanner(kit::Color::rgb(255, 152, 67), Glyph::house)},
      {"circle_like_sel", {30, 30}, drawEmojiTab},
      {"img_grow", {375, 180}, circleBanner(kit::Color::rgb(96, 190, 140), Glyph::sprout)},
      {"g_jiaoya", {18, 21}, drawTimelineMarker},
      {"white_delete", {22, 22}, glyphImage(Glyph::trash, kWhite)},
  };
}

}  // namespace bundle_images
