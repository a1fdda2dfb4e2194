/*
 * Tests Canvas: sizing in points at a scale, text, filled and stroked shapes, clipping,
 * transforms, save and restore, compounding alpha, shadows, PNG export and snapshots, and linear
 * gradients. Each test draws onto a fresh canvas and probes single pixels through colorAt, which
 * takes coordinates in points. The colour constants and the near and darkPixels helpers come from
 * PixelProbe. ShapeTest runs one parameterised check per ShapeCase: the case's lambda draws on a
 * 100 × 100 canvas at scale 2, then one point must be red and another clear.
 */
#include "kit/gfx/Canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numbers>

#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"
#include "tests/kit/gfx/PixelProbe.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

using test::kBlue;
using test::kClear;
using test::kGreen;
using test::kRed;
using test::near;

// Without a scale argument the canvas is expected at scale 2, so 375 × 667 points become 750 ×
// 1334 pixels. Each row's byte stride is a multiple of 4, and a new canvas starts fully
// transparent.
TEST(CanvasTest, SizeIsInPointsAtAScale) {
  Canvas canvas({375, 667});
  EXPECT_EQ(canvas.scale(), 2);
  EXPECT_EQ(canvas.pixelWidth(), 750);
  EXPECT_EQ(canvas.pixelHeight(), 1334);
  EXPECT_EQ(canvas.stride() % 4, 0);
  EXPECT_TRUE(near(canvas.colorAt({10, 10}), kClear));
}

TEST(CanvasTest, ChineseTextIsDrawn) {
  Canvas canvas({200, 60}, 2);
  canvas.clear(test::kWhite);
  TextLayout text("幼儿园的小朋友", Font::system(20));
  const Rect rect{10, 10, 180, 40};
  canvas.drawText(text, rect);
  // Seven dense Han glyphs leave many dark pixels, all inside the text's own rect.
  EXPECT_GT(test::darkPixels(canvas, rect), 2000);
  // The band above the rect (y 0..10) and the strip to its left (x 0..10, y 10..60) must hold no
  // dark pixels, so no glyph spills outside its layout rect.
  EXPECT_EQ(test::darkPixels(canvas, {0, 0, 200, 10}), 0);
  EXPECT_EQ(test::darkPixels(canvas, {0, 10, 10, 50}), 0);
}

// One shape case: draw runs on a fresh canvas, then the colour at inside must be near red and the
// colour at outside near clear, both in canvas points. name becomes the gtest test name, so it
// must stay a valid identifier.
struct ShapeCase {
  const char* name;
  std::function<void(Canvas&)> draw;
  Point inside;
  Point outside;
};

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, FillsInsideAndNotOutside) {
  Canvas canvas({100, 100}, 2);
  GetParam().draw(canvas);
  EXPECT_TRUE(near(canvas.colorAt(GetParam().inside), kRed));
  EXPECT_TRUE(near(canvas.colorAt(GetParam().outside), kClear));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    testing::Values(ShapeCase{"Rect",
                              [](Canvas& c) {
                                // The rect spans x 10..60 and y 10..40, so (59, 39) sits just
                                // inside its far corner and (61, 39) just past its right edge.
                                c.fillRect({10, 10, 50, 30}, kRed);
                              },
                              {59, 39},
                              {61, 39}},
                    ShapeCase{"RoundedRectCorner",
                              [](Canvas& c) {
                                // With radius 20 the top-left arc is centred at (30, 30). (12, 12)
                                // lies about 25.5 from that centre and falls outside, while (15,
                                // 30) lies on the left edge just below the arc.
                                c.fillRoundedRect({10, 10, 80, 80}, 20, kRed);
                              },
                              {15, 30},
                              {12, 12}},
                    ShapeCase{"OnlyTopLeftRounded",
                              [](Canvas& c) {
                                // Only the first radius is set, and it rounds the top-left corner.
                                // So (12, 12) is cut away, while (88, 12) near the square
                                // top-right corner stays filled.
                                c.fillRoundedRect({10, 10, 80, 80}, CornerRadii{20, 0, 0, 0}, kRed);
                              },
                              {88, 12},
                              {12, 12}},
                    ShapeCase{"OnlyBottomRightRounded",
                              [](Canvas& c) {
                                // The third radius rounds the bottom-right corner. (88, 88) is
                                // about 25.5 from the arc centre (70, 70), beyond radius 20, while
                                // the square top-left corner keeps (12, 12).
                                c.fillRoundedRect({10, 10, 80, 80}, CornerRadii{0, 0, 20, 0}, kRed);
                              },
                              {12, 12},
                              {88, 88}},
                    ShapeCase{"Circle",
                              [](Canvas& c) {
                                // (50, 78) is 28 from the centre, inside radius 30, while (75, 75)
                                // is about 35.4 away.
                                c.fillCircle({50, 50}, 30, kRed);
                              },
                              {50, 78},
                              {75, 75}},
                    ShapeCase{"Ellipse",
                              [](Canvas& c) {
                                // The ellipse is centred at (50, 50) with half-axes 50 and 10. At
                                // (95, 50), (45/50)² = 0.81 < 1, so the point is inside; (50, 35)
                                // lies above the ellipse's top at y = 40.
                                c.fillEllipse({0, 40, 100, 20}, kRed);
                              },
                              {95, 50},
                              {50, 35}},
                    ShapeCase{"Line",
                              [](Canvas& c) {
                                // A width of 4 centred on y = 50 covers y 48..52, so y 51 is
                                // painted and y 53 is not.
                                c.drawLine({0, 50}, {100, 50}, kRed, 4);
                              },
                              {50, 51},
                              {50, 53}},
                    ShapeCase{"StrokeKeepsTheMiddleEmpty",
                              [](Canvas& c) {
                                // The 4-wide stroke is centred on each edge, so the left edge
                                // covers x 8..12. That makes (10, 50) red while the centre stays
                                // clear.
                                c.strokeRect({10, 10, 80, 80}, kRed, 4);
                              },
                              {10, 50},
                              {50, 50}},
                    ShapeCase{"PathTriangle",
                              [](Canvas& c) {
                                // The closed triangle's long side is x + y = 100. (20, 20) sums to
                                // 40 and is inside; (80, 80) sums to 160 and is outside.
                                c.fillPath(Path().moveTo({0, 0}).lineTo({100, 0}).lineTo({0, 100}).close(), kRed);
                              },
                              {20, 20},
                              {80, 80}},
                    ShapeCase{"PathArcClockwiseFromRightToLeftIsTheLowerHalf",
                              [](Canvas& c) {
                                // With y growing downward, this sweep from angle 0 to π must cover
                                // the half below the centre. So (50, 80), 30 below the centre, is
                                // filled and (50, 20) above it stays clear.
                                c.fillPath(Path().arc({50, 50}, 40, 0, std::numbers::pi, true).close(), kRed);
                              },
                              {50, 80},
                              {50, 20}},
                    ShapeCase{"ClipToRect",
                              [](Canvas& c) {
                                // The clip keeps x 0..50, so a full-canvas fill shows at x 49 and
                                // not at x 51.
                                c.clipToRect({0, 0, 50, 100});
                                c.fillRect({0, 0, 100, 100}, kRed);
                              },
                              {49, 50},
                              {51, 50}},
                    ShapeCase{"ClipToRoundedRect",
                              [](Canvas& c) {
                                // The clip's corner arc is centred at (30, 30) with radius 30. (2,
                                // 2) is about 39.6 from it and stays clear, while (50, 1) on the
                                // top edge is painted.
                                c.clipToRoundedRect({0, 0, 100, 100}, 30);
                                c.fillRect({0, 0, 100, 100}, kRed);
                              },
                              {50, 1},
                              {2, 2}},
                    ShapeCase{"Translate",
                              [](Canvas& c) {
                                // The translation moves the 10 × 10 rect to x 50..60, so (55, 5)
                                // is red and its untranslated spot (5, 5) stays clear.
                                c.translate(50, 0);
                                c.fillRect({0, 0, 10, 10}, kRed);
                              },
                              {55, 5},
                              {5, 5}},
                    ShapeCase{"ConcatScale",
                              [](Canvas& c) {
                                // Scaling by 3 grows the rect to 0..30 in canvas points. The
                                // canvas's own scale of 2 is applied on top of that.
                                c.concat(AffineTransform::scale(3, 3));
                                c.fillRect({0, 0, 10, 10}, kRed);
                              },
                              {29, 29},
                              {31, 31}},
                    ShapeCase{"RestoreUndoesTheClip",
                              [](Canvas& c) {
                                // Without restore, the 10 × 10 clip would hide (40, 40). restore
                                // drops the clip, so the later 50 × 50 fill reaches that point.
                                c.save();
                                c.clipToRect({0, 0, 10, 10});
                                c.restore();
                                c.fillRect({0, 0, 50, 50}, kRed);
                              },
                              {40, 40},
                              {60, 60}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// transform() is expected in points, without the canvas scale of 2. Rotating (5, 0) by π/2 gives
// (0, 5), and translating by (10, 20) then gives (10, 25). So the later concat acts on coordinates
// before the earlier translate does.
TEST(CanvasTest, TransformIsReportedInPoints) {
  Canvas canvas({100, 100}, 2);
  canvas.translate(10, 20);
  canvas.concat(AffineTransform::rotation(std::numbers::pi / 2));
  const Point p = canvas.transform().apply({5, 0});
  EXPECT_NEAR(p.x, 10, 1e-9);
  EXPECT_NEAR(p.y, 25, 1e-9);
}

// setAlpha multiplies into the current alpha instead of replacing it, so two calls of 0.5 give
// 0.25. restore brings back the alpha of 1 saved before either call, so the three black rects come
// out at alpha 0.5, 0.25 and 1.
TEST(CanvasTest, AlphaCompoundsAndRestores) {
  Canvas canvas({40, 10}, 1);
  canvas.save();
  canvas.setAlpha(0.5);
  canvas.fillRect({0, 0, 10, 10}, Color::blackColor());
  canvas.setAlpha(0.5);
  EXPECT_DOUBLE_EQ(canvas.alpha(), 0.25);
  canvas.fillRect({10, 0, 10, 10}, Color::blackColor());
  canvas.restore();
  canvas.fillRect({20, 0, 10, 10}, Color::blackColor());
  EXPECT_NEAR(canvas.colorAt({5, 5}).alpha, 0.5, 0.01);
  EXPECT_NEAR(canvas.colorAt({15, 5}).alpha, 0.25, 0.01);
  EXPECT_NEAR(canvas.colorAt({25, 5}).alpha, 1, 0.01);
}

// A restore with no matching save must leave the canvas drawing normally.
TEST(CanvasTest, UnmatchedRestoreIsHarmless) {
  Canvas canvas({10, 10}, 1);
  canvas.restore();
  canvas.fillRect({0, 0, 10, 10}, kRed);
  EXPECT_TRUE(near(canvas.colorAt({5, 5}), kRed));
}

// The shadow is offset (10, 10) from a rect spanning 20..60, so (65, 65) is covered by shadow
// alone and (90, 90) by nothing. Without blur the shadow's alpha stays near 0.5; a blur of 4
// spreads it, so only more than 0.3 is required.
TEST(CanvasTest, ShadowFallsAtItsOffsetUnderTheShape) {
  struct Case {
    double blur;
    double minAlpha;
  };
  for (const Case c : {Case{0, 0.49}, Case{4, 0.3}}) {
    Canvas canvas({100, 100}, 2);
    canvas.setShadow({10, 10}, c.blur, Color::blackColor().withAlpha(0.5));
    canvas.fillRect({20, 20, 40, 40}, kRed);
    EXPECT_TRUE(near(canvas.colorAt({40, 40}), kRed)) << c.blur;
    const Color shadow = canvas.colorAt({65, 65});
    EXPECT_GT(shadow.alpha, c.minAlpha) << c.blur;
    EXPECT_LT(shadow.alpha, 0.55) << c.blur;
    EXPECT_LT(shadow.red, 10) << c.blur;
    EXPECT_TRUE(near(canvas.colorAt({90, 90}), kClear)) << c.blur;
    // After clearShadow, a green rect at 0..10 would cast its shadow onto 10..20. (15, 15) staying
    // clear shows that no shadow is drawn.
    canvas.clearShadow();
    canvas.fillRect({0, 0, 10, 10}, kGreen);
    EXPECT_TRUE(near(canvas.colorAt({15, 15}), kClear)) << c.blur;
  }
}

// A 30 × 20 canvas at scale 2 holds 60 × 40 pixels. The PNG bytes, the written file and the
// snapshot must each give those pixels, with the half-transparent green kept on the right half.
TEST(CanvasTest, PngExportAndSnapshotKeepThePixels) {
  Canvas canvas({30, 20}, 2);
  canvas.fillRect({0, 0, 15, 20}, kBlue);
  canvas.fillRect({15, 0, 15, 20}, Color::rgb(0, 255, 0, 0.5));

  test_support::TempFolder folder;
  const std::string file = (folder / "shot.png").string();
  ASSERT_TRUE(canvas.writePng(file));
  for (const std::shared_ptr<Image>& image :
       {Image::fromData(canvas.pngData(), 2), Image::fromFile(file), canvas.snapshot()}) {
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 60);
    EXPECT_EQ(image->pixelHeight(), 40);
    EXPECT_TRUE(near(image->pixel(5, 5), kBlue));
    EXPECT_TRUE(near(image->pixel(55, 35), Color::rgb(0, 255, 0, 0.5)));
  }
  // The snapshot keeps the canvas scale, so its size in points is 30 × 20 while its pixels are 60
  // × 40.
  EXPECT_EQ(canvas.snapshot()->size(), (Size{30, 20}));
  // Writing into a folder that does not exist fails. The result converts to false and carries an
  // error whose domain is "Cairo".
  const auto unwritten = canvas.writePng((folder / "missing" / "shot.png").string());
  ASSERT_FALSE(unwritten);
  EXPECT_EQ(unwritten.error().domain, "Cairo");
}

// The stops run red, green, blue along x 0..100. At x 25, halfway between the first two stops, red
// and green are each about 127. The path is rounded by 8, so (0.2, 0.2) in its corner receives
// nothing.
TEST(CanvasTest, LinearGradientBlendsAlongItsLineInsideThePathOnly) {
  Canvas canvas({100, 40}, 2);
  const std::vector<GradientStop> stops{{0, kRed}, {0.5, kGreen}, {1, kBlue}};
  canvas.fillLinearGradient(Path::roundedRect({0, 0, 100, 20}, 8), {0, 0}, {100, 0}, stops);
  EXPECT_TRUE(near(canvas.colorAt({1, 10}), kRed, 12));
  EXPECT_TRUE(near(canvas.colorAt({50, 10}), kGreen, 8));
  EXPECT_TRUE(near(canvas.colorAt({99, 10}), kBlue, 12));
  Color quarter = canvas.colorAt({25, 10});
  EXPECT_NEAR(quarter.red, 127, 12);
  EXPECT_NEAR(quarter.green, 127, 12);
  EXPECT_DOUBLE_EQ(canvas.colorAt({0.2, 0.2}).alpha, 0) << "the rounded corner stays clear";

  // Top to bottom, and half transparent under a canvas alpha.
  canvas.setAlpha(0.5);
  // This gradient runs along y from 20 to 40. The canvas alpha of 0.5 halves the alpha of its
  // colours at both ends.
  canvas.fillLinearGradient(Path::rect({0, 20, 100, 20}), {0, 20}, {0, 40}, {{0, kRed}, {1, kBlue}});
  EXPECT_TRUE(near(canvas.colorAt({50, 20.5}), kRed.withAlpha(0.5), 14));
  EXPECT_TRUE(near(canvas.colorAt({50, 39.5}), kBlue.withAlpha(0.5), 14));
}

}  // namespace
}  // namespace kit
