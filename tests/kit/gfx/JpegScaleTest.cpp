#include "kit/gfx/JpegScale.h"

#include <gtest/gtest.h>

#include "kit/gfx/Image.h"

namespace kit {
namespace {

TEST(JpegScaleTest, PicksTheSmallestScaleThatCoversTheView) {
  struct Case {
    int width, height, wantedWidth, wantedHeight, divisor;
  };
  const Case cases[] = {
      {1080, 1080, 200, 200, 4},    // 270 covers, 135 does not
      {1080, 1080, 270, 270, 4},    // exactly covered
      {1080, 1080, 271, 100, 2},    // one side short is short
      {1080, 720, 135, 90, 8},      // the smallest scale
      {1081, 1081, 136, 136, 8},    // sides round up as the decoder rounds them
      {1080, 1080, 1080, 1080, 1},  // nothing smaller covers
      {100, 100, 400, 400, 1},      // a small picture is never enlarged
      {1080, 1080, 0, 200, 1},      // a view of unknown size gets everything
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " for " << c.wantedWidth << "x" << c.wantedHeight);
    EXPECT_EQ(jpegScaleDivisor(c.width, c.height, c.wantedWidth, c.wantedHeight), c.divisor);
  }
}

TEST(JpegScaleTest, ACoveringDecodeKeepsTheSizeInPoints) {
  const Data jpeg = Image::filled(Color::rgb(30, 120, 200), {800, 600})->jpegData(0.9);
  const auto image = Image::fromDataCovering(jpeg, 150, 150);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 200);
  EXPECT_EQ(image->pixelHeight(), 150);
  EXPECT_EQ(image->size(), (Size{800, 600}));
  EXPECT_EQ(Image::fromDataCovering(Data{1, 2, 3}, 10, 10), nullptr);
}

}  // namespace
}  // namespace kit
