/*
 * Checks how a ContentMode places a content size inside a bounds rect. contentRect is tested on
 * its own first. Then Canvas::drawImage draws a two-coloured image with each mode, and single
 * pixels are probed. Parts of a scaled image that overflow the target rect must leave the canvas
 * clear, so the drawing is expected to be clipped to that rect.
 */
#include "kit/gfx/ContentMode.h"

#include <gtest/gtest.h>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "tests/kit/gfx/PixelProbe.h"

namespace kit {
namespace {

using test::kBlue;
using test::kClear;
using test::kRed;

// Content of 20 × 10 in 60 × 20 bounds. Aspect fit takes the smaller factor, min(3, 2) = 2, for 40
// × 20, centred at x 10 + (60 − 40)/2 = 20. Aspect fill takes 3, for 60 × 30, at y 10 + (20 −
// 30)/2 = 5. center keeps 20 × 10 at (30, 15), and topRight puts x at 10 + 60 − 20 = 50.
TEST(ContentModeTest, ContentRectPlacesAndScales) {
  const Rect bounds{10, 10, 60, 20};
  const Size content{20, 10};
  EXPECT_EQ(contentRect(ContentMode::scaleToFill, content, bounds), bounds);
  EXPECT_EQ(contentRect(ContentMode::scaleAspectFit, content, bounds), (Rect{20, 10, 40, 20}));
  EXPECT_EQ(contentRect(ContentMode::scaleAspectFill, content, bounds), (Rect{10, 5, 60, 30}));
  EXPECT_EQ(contentRect(ContentMode::center, content, bounds), (Rect{30, 15, 20, 10}));
  EXPECT_EQ(contentRect(ContentMode::topRight, content, bounds), (Rect{50, 10, 20, 10}));
  // Empty content under aspect fit gives a 0 × 0 rect at the centre of the bounds rather than
  // failing.
  EXPECT_EQ(contentRect(ContentMode::scaleAspectFit, Size{}, bounds), (Rect{40, 20, 0, 0}));
}

// A 20 x 10 image, red on the left half and blue on the right, drawn into a rect wider
// (60 x 20) or taller (20 x 60) than its own shape; the rects start at (10, 10).
struct ModeCase {
  const char* name;
  ContentMode mode;
  Size rectSize;
  Point point;
  Color expected;
};

class ContentModeDrawTest : public testing::TestWithParam<ModeCase> {};

TEST_P(ContentModeDrawTest, PixelAtPoint) {
  const ModeCase& c = GetParam();
  Canvas canvas({100, 100}, 1);
  // The canvas is at scale 1, so points and pixels coincide. Each probe must match its expected
  // colour within a tolerance of 4.
  canvas.drawImage(*test::twoColourImage({20, 10}), {Point{10, 10}, c.rectSize}, c.mode);
  const Color actual = canvas.colorAt(c.point);
  EXPECT_TRUE(test::near(actual, c.expected, 4))
      << actual.red << "," << actual.green << "," << actual.blue << "," << actual.alpha;
}

// The wide rect spans x 10..70 and y 10..30; the tall one spans x 10..30 and y 10..70.
constexpr Size kWide{60, 20};
constexpr Size kTall{20, 60};

// Aspect fit in the wide rect gives 40 × 20 at x 20..60, red up to x 40, so x 15 and x 65 are
// clear. In the tall rect, aspect fill scales by 6 to 120 × 60, starting at x 10 + (20 − 120)/2 =
// −40 and splitting red from blue at x 20. So x 15 is red and x 25 blue, while x 5 and x 35 fall
// outside the rect and stay clear.
INSTANTIATE_TEST_SUITE_P(
    Modes, ContentModeDrawTest,
    testing::Values(ModeCase{"FillWideLeft", ContentMode::scaleToFill, kWide, {15, 20}, kRed},
                    ModeCase{"FillWideRight", ContentMode::scaleToFill, kWide, {65, 20}, kBlue},
                    ModeCase{"FillTallLeft", ContentMode::scaleToFill, kTall, {15, 60}, kRed},
                    ModeCase{"FillTallRight", ContentMode::scaleToFill, kTall, {25, 60}, kBlue},
                    ModeCase{"FitWideLeavesSides", ContentMode::scaleAspectFit, kWide, {15, 20}, kClear},
                    ModeCase{"FitWideLeft", ContentMode::scaleAspectFit, kWide, {25, 20}, kRed},
                    ModeCase{"FitWideRight", ContentMode::scaleAspectFit, kWide, {55, 20}, kBlue},
                    ModeCase{"FitWideRightSide", ContentMode::scaleAspectFit, kWide, {65, 20}, kClear},
                    ModeCase{"FitTallLeavesTop", ContentMode::scaleAspectFit, kTall, {12, 30}, kClear},
                    ModeCase{"FitTallLeft", ContentMode::scaleAspectFit, kTall, {12, 40}, kRed},
                    ModeCase{"FitTallRight", ContentMode::scaleAspectFit, kTall, {28, 40}, kBlue},
                    ModeCase{"FillAspectWideLeft", ContentMode::scaleAspectFill, kWide, {37, 20}, kRed},
                    ModeCase{"FillAspectWideRight", ContentMode::scaleAspectFill, kWide, {43, 20}, kBlue},
                    ModeCase{"FillAspectWideClipsAbove", ContentMode::scaleAspectFill, kWide, {40, 8}, kClear},
                    ModeCase{"FillAspectTallLeft", ContentMode::scaleAspectFill, kTall, {15, 40}, kRed},
                    ModeCase{"FillAspectTallRight", ContentMode::scaleAspectFill, kTall, {25, 40}, kBlue},
                    ModeCase{"FillAspectTallClipsRight", ContentMode::scaleAspectFill, kTall, {35, 40}, kClear},
                    ModeCase{"FillAspectTallClipsLeft", ContentMode::scaleAspectFill, kTall, {5, 40}, kClear},
                    ModeCase{"CenterLeft", ContentMode::center, kWide, {32, 20}, kRed},
                    ModeCase{"CenterRight", ContentMode::center, kWide, {48, 20}, kBlue},
                    ModeCase{"CenterAbove", ContentMode::center, kWide, {32, 12}, kClear},
                    ModeCase{"LeftEdge", ContentMode::left, kWide, {12, 20}, kRed},
                    ModeCase{"LeftPastTheImage", ContentMode::left, kWide, {35, 20}, kClear},
                    ModeCase{"RightEdge", ContentMode::right, kWide, {68, 20}, kBlue},
                    ModeCase{"RightBeforeTheImage", ContentMode::right, kWide, {45, 20}, kClear},
                    ModeCase{"TopEdge", ContentMode::top, kTall, {12, 12}, kRed},
                    ModeCase{"TopBelowTheImage", ContentMode::top, kTall, {12, 25}, kClear},
                    ModeCase{"BottomEdge", ContentMode::bottom, kTall, {12, 65}, kRed},
                    ModeCase{"BottomAboveTheImage", ContentMode::bottom, kTall, {12, 55}, kClear},
                    ModeCase{"BottomRightCorner", ContentMode::bottomRight, kWide, {68, 28}, kBlue},
                    ModeCase{"BottomRightAbove", ContentMode::bottomRight, kWide, {52, 18}, kClear}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kit
