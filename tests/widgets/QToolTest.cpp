/*
 * Exercises QTool's image helpers on pictures drawn at scale 1. These cover JPEG data fitted to a
 * size limit by quality steps and then by shrinking, a solid colour swatch and turning a picture
 * upright by orientation. They also cover the most common colour, a blur that follows the device
 * screen scale, and a stretchable image loaded from the resources folder. The JPEG suite encodes
 * one fixed noise picture at each quality step once and reuses the sizes in every test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Device.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "widgets/QTool.h"

namespace {

// A picture of coloured 2 × 2 blocks from a fixed sequence: noise that JPEG cannot squeeze
// much, so every quality step changes the size by kilobytes.
std::shared_ptr<kit::Image> noise(int width, int height) {
  // The seed is fixed, so the picture and its JPEG sizes are the same on every run.
  kit::Canvas canvas({double(width), double(height)}, 1);
  std::uint32_t state = 12345;
  auto next = [&state] {
    // A linear congruential step on 32-bit unsigned state, which wraps on overflow. The top 8 bits
    // give a channel value from 0 to 255.
    state = state * 1664525u + 1013904223u;
    return double(state >> 24);
  };
  // Each call fills a 2 × 2 block. A 256 × 192 picture gives 128 × 96 blocks, each with three
  // fresh random channels.
  for (int y = 0; y < height; y += 2) {
    for (int x = 0; x < width; x += 2)
      canvas.fillRect({double(x), double(y), 2, 2}, kit::Color::rgb(next(), next(), next()));
  }
  return canvas.snapshot();
}

// Pixels at scale 1 from rows of colours.
std::shared_ptr<kit::Image> picture(const std::vector<std::vector<kit::Color>>& rows) {
  // The width is taken from the first row, so every row must be that long and there must be at
  // least one row.
  kit::Canvas canvas({double(rows.front().size()), double(rows.size())}, 1);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) canvas.fillRect({double(x), double(y), 1, 1}, rows[y][x]);
  }
  return canvas.snapshot();
}

constexpr kit::Color red = kit::Color::rgb(255, 0, 0);
constexpr kit::Color blue = kit::Color::rgb(0, 0, 255);

class QToolJpegTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    image = noise(256, 192);
    // Index k holds the encoded size at quality k/10. Slot 0 stays zero and is never read.
    for (int tenths = 1; tenths <= 9; ++tenths) sizeAt[tenths] = image->jpegData(tenths / 10.0).size();
  }
  static void TearDownTestSuite() { image.reset(); }

  static inline std::shared_ptr<kit::Image> image;
  static inline std::size_t sizeAt[10] = {};
};

// Each step from 0.9 down answers the first encoding that fits: a limit just above the size at
// quality k/10 and below the size at (k+1)/10 must give exactly the encoding at k/10.
TEST_F(QToolJpegTest, AnswersTheFirstQualityStepThatFits) {
  for (int tenths = 9; tenths >= 1; --tenths) {
    SCOPED_TRACE("quality " + std::to_string(tenths) + "/10");
    // Rounds the size up to whole kilobytes, so the step at k fits. For example, 10,300 bytes
    // becomes 11 KB, or 11,264 bytes.
    const int limitKB = int((sizeAt[tenths] + 1023) / 1024);
    if (tenths < 9) {
      // The limit must also stay below the next step's size. Otherwise quality (k+1)/10 would
      // already fit and be returned.
      ASSERT_LT(std::size_t(limitKB) * 1024, sizeAt[tenths + 1]) << "steps too close for this picture";
    }
    // The bytes must match, not just the size, so the function has encoded at exactly quality
    // k/10.
    EXPECT_EQ(QTool::imageDataScaledToMaxFileSize(*image, limitKB), image->jpegData(tenths / 10.0));
  }
}

TEST_F(QToolJpegTest, ALargeLimitTakesOneEncodingAtNinetyPercent) {
  // When the first encoding at 0.9 fits, it is returned as it is.
  EXPECT_EQ(QTool::imageDataScaledToMaxFileSize(*image, 500), image->jpegData(0.9));
}

// Below what quality 0.1 reaches, the picture shrinks until the data fits; a limit nothing can
// meet still ends, at one pixel.
TEST_F(QToolJpegTest, ScalesThePictureDownWhenTheLowestQualityIsTooLarge) {
  // Rounds down, so lowestKB − 1 kilobytes lie strictly below the size at 0.1. For example, 9,000
  // bytes gives 8 KB and a 7 KB limit of 7,168 bytes.
  const int lowestKB = int(sizeAt[1] / 1024);
  // At least 4 is needed so that lowestKB / 4 is still at least 1 KB.
  ASSERT_GE(lowestKB, 4);
  for (int limitKB : {lowestKB - 1, lowestKB / 4, 1}) {
    SCOPED_TRACE("limit " + std::to_string(limitKB) + " KB");
    const kit::Data data = QTool::imageDataScaledToMaxFileSize(*image, limitKB);
    EXPECT_LE(data.size(), std::size_t(limitKB) * 1024);
    const auto decoded = kit::Image::fromData(data);
    ASSERT_NE(decoded, nullptr);
    EXPECT_LT(decoded->pixelWidth(), image->pixelWidth());
    // Shrinking keeps the 4 : 3 shape to within 0.1.
    EXPECT_NEAR(double(decoded->pixelWidth()) / decoded->pixelHeight(), 256.0 / 192, 0.1);
  }
  // Zero and negative limits cannot be met, yet the shrinking stops at a 1 × 1 picture instead of
  // looping.
  for (int limitKB : {0, -5}) {
    const auto decoded = kit::Image::fromData(QTool::imageDataScaledToMaxFileSize(*image, limitKB));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->pixelWidth(), 1);
    EXPECT_EQ(decoded->pixelHeight(), 1);
  }
  // The image-returning variant also gives a narrower picture under a limit below quality 0.1.
  const auto scaled = QTool::imageScaledToMaxFileSize(*image, lowestKB / 4);
  ASSERT_NE(scaled, nullptr);
  EXPECT_LT(scaled->pixelWidth(), image->pixelWidth());
}

// Covers opaque white, an opaque blue and half-transparent black. The swatch keeps an alpha
// channel even for opaque colours. Channel tolerance is 1 on the 0–255 scale and alpha tolerance
// 0.01.
TEST(QToolTest, ColourImageIsTenPointsAtScaleOneWithAlpha) {
  for (const kit::Color color :
       {kit::Color::whiteColor(), kit::Color::rgb(78, 157, 254), kit::Color::rgb(0, 0, 0, 0.5)}) {
    const auto image = QTool::imageWithColor(color);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (kit::Size{10, 10}));
    EXPECT_EQ(image->scale(), 1);
    EXPECT_TRUE(image->hasAlpha());
    const kit::Color pixel = image->pixel(9, 9);
    EXPECT_NEAR(pixel.red, color.red, 1);
    EXPECT_NEAR(pixel.blue, color.blue, 1);
    EXPECT_NEAR(pixel.alpha, color.alpha, 0.01);
  }
}

// A 3 × 2 picture with one red pixel at the top left: where it lands and the size tell every
// orientation apart.
TEST(QToolTest, ReOrientTurnsAndFlipsThePictureUpright) {
  struct Case {
    ImageOrientation orientation;
    kit::Size size;
    int redX, redY;
  };
  // down turns by 180°, so the top-left red goes to (2, 1). left and right swap the sides to 2 ×
  // 3. A mirrored case flips the unmirrored result, so upMirrored moves red only across, to (2,
  // 0).
  const std::vector<Case> cases = {
      {ImageOrientation::down, {3, 2}, 2, 1},          {ImageOrientation::left, {2, 3}, 0, 2},
      {ImageOrientation::right, {2, 3}, 1, 0},         {ImageOrientation::upMirrored, {3, 2}, 2, 0},
      {ImageOrientation::downMirrored, {3, 2}, 0, 1},  {ImageOrientation::leftMirrored, {2, 3}, 1, 2},
      {ImageOrientation::rightMirrored, {2, 3}, 0, 0},
  };
  const auto image = picture({{red, blue, blue}, {blue, blue, blue}});
  // up returns the same image object untouched.
  EXPECT_EQ(QTool::reOrientIfNeeded(image, ImageOrientation::up), image);
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.orientation));
    const auto upright = QTool::reOrientIfNeeded(image, c.orientation);
    ASSERT_NE(upright, nullptr);
    ASSERT_EQ(upright->size(), c.size);
    for (int y = 0; y < int(c.size.height); ++y) {
      for (int x = 0; x < int(c.size.width); ++x) {
        EXPECT_EQ(upright->pixel(x, y), (x == c.redX && y == c.redY ? red : blue)) << x << "," << y;
      }
    }
  }
}

TEST(QToolTest, MostColorCountsThePixelsOfTheSmallCopy) {
  // Four blue pixels outnumber two red.
  const auto mostlyBlue = picture({{red, blue, blue}, {blue, red, blue}});
  EXPECT_EQ(QTool::mostColor(*mostlyBlue), blue);
  // A tie goes to the colour met first in reading order.
  EXPECT_EQ(QTool::mostColor(*picture({{red, blue}, {blue, red}})), red);
}

TEST(QToolTest, BlurSoftensEdgesKeepsFlatAreasAndFollowsTheScreenScale) {
  const double savedScale = kit::Device::screenScale();
  // "halves" is a uniformly red 20 × 2 picture, used below with radius 0.
  const auto halves = picture({std::vector<kit::Color>(20, red), std::vector<kit::Color>(20, red)});
  // A 40 × 20 picture that turns from red to blue between columns 19 and 20.
  kit::Canvas canvas({40, 20}, 1);
  canvas.fillRect({0, 0, 20, 20}, red);
  canvas.fillRect({20, 0, 20, 20}, blue);
  const auto edge = canvas.snapshot();

  // At screen scale 2 the result reports scale 2 yet keeps the source's 40-pixel width.
  kit::Device::setScreenScale(2);
  const auto blurred = QTool::blur(*edge, 3);
  ASSERT_NE(blurred, nullptr);
  EXPECT_EQ(blurred->scale(), 2);
  EXPECT_EQ(blurred->pixelWidth(), 40);
  // Column 2 is far from the edge, while columns 19 and 20 sit on either side of it.
  const kit::Color far = blurred->pixel(2, 10), near = blurred->pixel(19, 10), middle = blurred->pixel(20, 10);
  EXPECT_NEAR(far.red, 255, 3);
  EXPECT_NEAR(far.alpha, 1, 0.01);
  // The blur moves colour across the edge: the last red column loses red, the first blue one gains
  // some, and the red side stays redder.
  EXPECT_LT(near.red, 230);
  EXPECT_GT(middle.red, 25);
  EXPECT_GT(near.red, middle.red);

  kit::Device::setScreenScale(3);
  // With radius 0 the result has scale 1 even at screen scale 3, and a flat red area stays exactly
  // red.
  EXPECT_EQ(QTool::blur(*halves, 0)->scale(), 1);
  EXPECT_EQ(QTool::blur(*halves, 0)->pixel(5, 1), red);
  kit::Device::setScreenScale(savedScale);
}

// The bundle image stretches around its centre point.
TEST(QToolTest, ResizableImageNamedCapsAtTheCentre) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "widgets-bundle-test";
  std::filesystem::create_directories(folder / "images");
  kit::Canvas canvas({20, 10}, 1);
  canvas.fillRect({0, 0, 20, 10}, red);
  // A 20 × 10 solid picture written where resizableImageNamed looks for "knob" once the resources
  // variable points at this folder.
  ASSERT_TRUE(canvas.writePng((folder / "images" / "knob.png").string()));
  // The previous value is kept so it can be restored or unset afterwards.
  const char* saved = std::getenv("POMARU_RESOURCES");
  const std::string savedPath = saved ? saved : "";
  ::setenv("POMARU_RESOURCES", folder.c_str(), 1);

  const auto knob = QTool::resizableImageNamed("knob");
  const auto missing = QTool::resizableImageNamed("no-such-image");

  // The environment and the folder are restored before any assertion, so a failing check cannot
  // leave them changed.
  if (saved)
    ::setenv("POMARU_RESOURCES", savedPath.c_str(), 1);
  else
    ::unsetenv("POMARU_RESOURCES");
  std::filesystem::remove_all(folder);
  ASSERT_NE(knob, nullptr);
  EXPECT_TRUE(knob->isStretchable());
  // Opposite insets add up to the picture's sides, 4.5 + 5.5 = 10 and 9.5 + 10.5 = 20, so the caps
  // meet at one point half a point before the centre.
  EXPECT_EQ(knob->capInsets(), (kit::EdgeInsets{4.5, 9.5, 5.5, 10.5}));
  EXPECT_EQ(missing, nullptr);
}

}  // namespace
