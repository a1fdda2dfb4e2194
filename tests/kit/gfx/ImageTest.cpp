/*
 * Tests Image: JPEG and PNG encoding and decoding, an unfiltered PNG writer checked against
 * Cairo's, and named lookup in a resources folder with @2x files. It also covers scale taken from
 * file names, refusal of corrupt bytes, stretchable images with cap insets, scaling to a pixel
 * size, filled images and decoding on several threads. Source images are drawn on a Canvas and
 * taken with snapshot, so their pixels are known exactly before encoding.
 */
#include "kit/gfx/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

#include "kit/foundation/Device.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/PngCodec.h"
#include "tests/kit/foundation/ScopedEnvironment.h"
#include "tests/kit/gfx/PixelProbe.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

using test::kBlue;
using test::kRed;
using test::near;

const Color kFlat = Color::rgb(200, 40, 40);

// 64 x 48 pixels: a flat left half and a right half of coloured noise, which JPEG quality
// visibly pays for.
std::shared_ptr<Image> photo() {
  Canvas canvas({64, 48}, 1);
  canvas.fillRect({0, 0, 32, 48}, kFlat);
  // A fixed seed makes the linear congruential sequence, and so the noise, the same on every call.
  // The bytes starting at bits 8, 16 and 24 of each step give the red, green and blue of one 2 × 2
  // block.
  unsigned seed = 7;
  for (int y = 0; y < 48; y += 2) {
    for (int x = 32; x < 64; x += 2) {
      seed = seed * 1103515245 + 12345;
      canvas.fillRect({double(x), double(y), 2, 2}, Color::rgb(seed >> 8 & 255, seed >> 16 & 255, seed >> 24 & 255));
    }
  }
  return canvas.snapshot();
}

void writeFile(const std::filesystem::path& path, const Data& data) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

TEST(ImageTest, JpegRoundTripKeepsSizeAndColour) {
  const Data jpeg = photo()->jpegData(0.9);
  ASSERT_GT(jpeg.size(), 3u);
  // Every JPEG stream opens with the bytes FF D8, its start-of-image marker.
  EXPECT_EQ(jpeg[0], 0xff);
  EXPECT_EQ(jpeg[1], 0xd8);
  const std::shared_ptr<Image> decoded = Image::fromData(jpeg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->size(), (Size{64, 48}));
  // JPEG holds no alpha channel, so the decoded image must report none. (8, 8) lies in the flat
  // half, whose colour must survive within 8.
  EXPECT_FALSE(decoded->hasAlpha());
  EXPECT_TRUE(near(decoded->pixel(8, 8), kFlat, 8));
}

TEST(ImageTest, LowerJpegQualityGivesSmallerData) {
  const std::shared_ptr<Image> image = photo();
  std::size_t previous = SIZE_MAX;
  // Quality falls from 1.0 to 0.0, and each step must give strictly fewer bytes than the one
  // before.
  for (double quality : {1.0, 0.9, 0.5, 0.1, 0.0}) {
    const std::size_t size = image->jpegData(quality).size();
    EXPECT_GT(size, 0u) << quality;
    EXPECT_LT(size, previous) << quality;
    previous = size;
  }
}

TEST(ImageTest, PngRoundTripKeepsTransparency) {
  const Color translucent = Color::rgb(10, 200, 30, 0.5);
  const std::shared_ptr<Image> decoded = Image::fromData(Image::filled(translucent, {4, 3})->pngData());
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->hasAlpha());
  EXPECT_EQ(decoded->size(), (Size{4, 3}));
  EXPECT_TRUE(near(decoded->pixel(2, 1), translucent, 2));
}

// What the bundle tool writes must read back as the same pixels as Cairo's own writer gives.
TEST(ImageTest, UnfilteredPngReadsBackAsCairosWriterDoes) {
  Canvas translucent({16, 8}, 1);
  for (int x = 0; x < 16; ++x) {
    // Column x gets alpha x / 15, from fully clear at x 0 to opaque at x 15, so the writer is
    // checked across a range of transparency.
    translucent.fillRect({double(x), 0, 1, 8}, Color::rgb(x * 16, 255 - x * 16, 90, x / 15.0));
  }
  const std::vector<std::shared_ptr<Image>> images{photo(), translucent.snapshot(), Image::filled(kBlue, {3, 5})};
  for (const auto& image : images) {
    // Both decodings must match pixel for pixel with no tolerance, for opaque noise, graded alpha
    // and a flat colour.
    const Data unfiltered = encodeUnfilteredPng(image->surface());
    const auto fromCairo = Image::fromData(image->pngData());
    const auto fromUnfiltered = Image::fromData(unfiltered);
    ASSERT_TRUE(fromCairo && fromUnfiltered);
    EXPECT_EQ(fromUnfiltered->hasAlpha(), fromCairo->hasAlpha());
    ASSERT_EQ(fromUnfiltered->size(), fromCairo->size());
    for (int y = 0; y < fromCairo->pixelHeight(); ++y) {
      for (int x = 0; x < fromCairo->pixelWidth(); ++x) {
        ASSERT_EQ(fromUnfiltered->pixel(x, y), fromCairo->pixel(x, y)) << x << "," << y;
      }
    }
  }
}

struct NamedCase {
  const char* name;
  bool found;
  double scale;
  Size size;
  Color colour;
};

// SetUp writes the files Image::named searches, and resources_ points the resources variable at
// the temporary folder. folder_ is declared first, so the folder exists for as long as resources_
// does.
class NamedImageTest : public testing::TestWithParam<NamedCase> {
 protected:
  void SetUp() override {
    const auto images = folder_.path() / "images";
    // icon exists both as a red @2x file and a blue plain one, so the colour of the result shows
    // which file was chosen.
    writeFile(images / "icon@2x.png", Image::filled(kRed, {20, 10}, 2)->pngData());
    writeFile(images / "icon.png", Image::filled(kBlue, {20, 10}, 1)->pngData());
    writeFile(images / "plain.png", Image::filled(kBlue, {30, 10}, 1)->pngData());
    writeFile(images / "sub" / "inner@2x.png", Image::filled(kBlue, {8, 8}, 2)->pngData());
    writeFile(folder_.path() / "outside.png", Image::filled(kBlue, {8, 8}, 1)->pngData());
  }

  test_support::TempFolder folder_;
  test::ScopedEnvironment resources_{"POMARU_RESOURCES", folder_.path().string()};
};

TEST_P(NamedImageTest, Lookup) {
  const NamedCase& c = GetParam();
  const std::shared_ptr<Image> image = Image::named(c.name);
  ASSERT_EQ(bool(image), c.found);
  if (!image) return;
  EXPECT_EQ(image->scale(), c.scale);
  EXPECT_EQ(image->size(), c.size);
  EXPECT_TRUE(near(image->pixel(0, 0), c.colour));
}

// At the current screen scale, icon, icon.png and icon@2x all resolve to the red @2x file. A
// missing name, an empty one and a path climbing out of the folder give no image, although
// outside.png exists one level up. Test names use the case index because these names hold
// characters gtest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Names, NamedImageTest,
    testing::Values(NamedCase{"icon", true, 2, {20, 10}, kRed}, NamedCase{"icon.png", true, 2, {20, 10}, kRed},
                    NamedCase{"icon@2x", true, 2, {20, 10}, kRed}, NamedCase{"plain", true, 1, {30, 10}, kBlue},
                    NamedCase{"sub/inner", true, 2, {8, 8}, kBlue}, NamedCase{"missing", false, 0, {}, {}},
                    NamedCase{"", false, 0, {}, {}}, NamedCase{"../outside", false, 0, {}, {}}),
    [](const testing::TestParamInfo<NamedCase>& info) { return std::to_string(info.index); });

// A screen of scale 1 takes the plain file first and gets a retina-only image at its own scale,
// the same size in points with a quarter of the pixels.
TEST_F(NamedImageTest, ScreenOfScaleOneTakesItsOwnPixels) {
  // The screen scale is put back before any ASSERT can end the test, so a failure does not leave
  // scale 1 set for later tests.
  const double savedScale = Device::screenScale();
  Device::setScreenScale(1);
  const std::shared_ptr<Image> plainFirst = Image::named("icon");
  const std::shared_ptr<Image> reduced = Image::named("sub/inner");
  Device::setScreenScale(savedScale);
  ASSERT_TRUE(plainFirst && reduced);
  EXPECT_EQ(plainFirst->scale(), 1);
  EXPECT_TRUE(near(plainFirst->pixel(0, 0), kBlue));
  EXPECT_EQ(reduced->scale(), 1);
  // inner@2x is 8 × 8 points, or 16 × 16 pixels; at scale 1 it comes back as 8 × 8 pixels.
  EXPECT_EQ(reduced->size(), (Size{8, 8}));
  EXPECT_EQ(reduced->pixelWidth(), 8);
  EXPECT_TRUE(near(reduced->pixel(4, 4), kBlue));
}

TEST(ImageTest, FileNameGivesTheScale) {
  test_support::TempFolder folder;
  writeFile(folder / "a@2x.jpg", photo()->jpegData(0.8));
  writeFile(folder / "a.jpg", photo()->jpegData(0.8));
  // The @2x suffix turns 64 × 48 pixels into 32 × 24 points. A missing file and a folder path both
  // give null.
  EXPECT_EQ(Image::fromFile((folder / "a@2x.jpg").string())->size(), (Size{32, 24}));
  EXPECT_EQ(Image::fromFile((folder / "a.jpg").string())->size(), (Size{64, 48}));
  EXPECT_FALSE(Image::fromFile((folder / "none.jpg").string()));
  EXPECT_FALSE(Image::fromFile(folder.path().string()));
}

TEST(ImageTest, CorruptBytesGiveNoImage) {
  const Data png = photo()->pngData();
  const Data jpeg = photo()->jpegData(0.9);
  // The inputs are empty data, plain text, a PNG's first 8 bytes (its signature alone), half a
  // PNG, 20 bytes of a JPEG, and a PNG with overwritten header bytes. Each must give null.
  const std::vector<Data> inputs{
      {},
      dataFromString("not an image at all"),
      Data(png.begin(), png.begin() + 8),
      Data(png.begin(), png.begin() + long(png.size() / 2)),
      Data(jpeg.begin(), jpeg.begin() + 20),
      [&] {
        Data broken = png;
        for (std::size_t i = 16; i < 24; ++i) broken[i] = 0xff;  // an absurd width and height
        return broken;
      }(),
  };
  for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_FALSE(Image::fromData(inputs[i])) << i;
}

TEST(ImageTest, JpegCutShortShowsWhatArrived) {
  const Data jpeg = photo()->jpegData(0.9);
  // Three quarters of the JPEG still decodes at full size. (4, 4) lies in the top rows, which come
  // first in the stream, and shows the flat colour.
  const std::shared_ptr<Image> image = Image::fromData(Data(jpeg.begin(), jpeg.begin() + long(jpeg.size() * 3 / 4)));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), (Size{64, 48}));
  EXPECT_TRUE(near(image->pixel(4, 4), kFlat, 8));
}

// 30 x 30 points, blue with red 10-point corners, stretched with 10-point caps.
std::shared_ptr<Image> cornered() {
  Canvas canvas({30, 30}, 2);
  canvas.fillRect({0, 0, 30, 30}, kBlue);
  for (Point corner : {Point{0, 0}, Point{20, 0}, Point{0, 20}, Point{20, 20}}) {
    canvas.fillRect({corner, Size{10, 10}}, kRed);
  }
  return canvas.snapshot();
}

TEST(ImageTest, StretchableImageKeepsItsCorners) {
  // The 30 × 30 image is drawn into 100 × 60 with 10-point caps, so each corner stays 10 × 10 and
  // red, reaching (9, 9) and (91, 51).
  const std::shared_ptr<Image> image = cornered()->stretchable(EdgeInsets{10, 10, 10, 10});
  ASSERT_TRUE(image->isStretchable());
  Canvas canvas({100, 60}, 2);
  canvas.drawImage(*image, {0, 0, 100, 60});
  for (Point p : {Point{2, 2}, Point{97, 2}, Point{2, 57}, Point{97, 57}, Point{9, 9}, Point{91, 51}}) {
    EXPECT_TRUE(near(canvas.colorAt(p), kRed)) << p.x << "," << p.y;
  }
  // Just past a cap the stretched edge shows, where plain scaling would still show a corner.
  for (Point p : {Point{12, 5}, Point{50, 30}, Point{5, 30}, Point{88, 55}}) {
    EXPECT_TRUE(near(canvas.colorAt(p), kBlue)) << p.x << "," << p.y;
  }
  Canvas scaled({100, 60}, 2);
  // Plain scaling widens the 10-point corner by 100 / 30 to about 33 points, so (12, 5) is still
  // red here.
  scaled.drawImage(*cornered(), {0, 0, 100, 60});
  EXPECT_TRUE(near(scaled.colorAt({12, 5}), kRed));
}

TEST(ImageTest, StretchableSmallerThanItsCapsShrinksTheCaps) {
  Canvas canvas({10, 10}, 2);
  // A 10 × 10 target is smaller than the 20 points the caps need, so the caps shrink and red still
  // covers both (1, 1) and (8, 8).
  canvas.drawImage(*cornered()->stretchable(EdgeInsets{10, 10, 10, 10}), {0, 0, 10, 10});
  EXPECT_TRUE(near(canvas.colorAt({1, 1}), kRed));
  EXPECT_TRUE(near(canvas.colorAt({8, 8}), kRed));
}

TEST(ImageTest, CapWidthsBecomeInsets) {
  const std::shared_ptr<Image> image = Image::filled(kRed, {20, 10});
  EXPECT_FALSE(image->isStretchable());
  // Read as top, left, bottom, right, a left cap of 5 and a top cap of 4 on a 20 × 10 image give
  // insets 4, 5, 10 − 4 − 1 = 5 and 20 − 5 − 1 = 14. That leaves one point to stretch each way.
  // Zero caps give empty insets, and the image keeps its size.
  EXPECT_EQ(image->stretchable(5, 4)->capInsets(), (EdgeInsets{4, 5, 5, 14}));
  EXPECT_EQ(image->stretchable(0, 0)->capInsets(), (EdgeInsets{}));
  EXPECT_EQ(image->stretchable(5, 4)->size(), image->size());
}

TEST(ImageTest, ScalingToAPixelSize) {
  const std::shared_ptr<Image> image = test::twoColourImage({20, 10}, 2);
  // Scaling to 10 × 4 pixels keeps the scale of 2, so the size becomes 5 × 2 points. The left half
  // stays red and the right half blue.
  const std::shared_ptr<Image> smaller = image->scaledToPixelSize(10, 4);
  ASSERT_TRUE(smaller);
  EXPECT_EQ(smaller->pixelWidth(), 10);
  EXPECT_EQ(smaller->pixelHeight(), 4);
  EXPECT_EQ(smaller->scale(), 2);
  EXPECT_EQ(smaller->size(), (Size{5, 2}));
  EXPECT_TRUE(near(smaller->pixel(1, 1), kRed, 4));
  EXPECT_TRUE(near(smaller->pixel(8, 2), kBlue, 4));
  const std::shared_ptr<Image> larger = image->scaledToPixelSize(400, 200);
  ASSERT_TRUE(larger);
  EXPECT_TRUE(near(larger->pixel(399, 199), kBlue, 4));
  // A zero or negative pixel size gives null.
  EXPECT_FALSE(image->scaledToPixelSize(0, 5));
  EXPECT_FALSE(image->scaledToPixelSize(-1, -1));
}

// One-pixel black and white stripes drawn far smaller blend to grey rather than alias to one
// of the two, whether the shrinking comes from the rect or from the transform.
TEST(ImageTest, DrawnFarBelowItsSizeShowsTheMeanColour) {
  Canvas stripes({256, 256}, 1);
  stripes.fillRect({0, 0, 256, 256}, Color::whiteColor());
  for (int x = 0; x < 256; x += 2) stripes.fillRect({double(x), 0, 1, 256}, Color::blackColor());
  const std::shared_ptr<Image> image = stripes.snapshot();
  // With shrink 4 the canvas is scaled by 1/4 and the rect grows to 80 × 80, so both passes cover
  // the same 20 × 20 points, 40 × 40 pixels. That squeezes 256 stripe columns into 40. Red near
  // 128 shows black and white are averaged, and (30, 30) beyond the rect stays clear.
  for (double shrink : {1.0, 4.0}) {
    Canvas canvas({40, 40}, 2);
    canvas.scaleBy(1 / shrink, 1 / shrink);
    canvas.drawImage(*image, {0, 0, 20 * shrink, 20 * shrink});
    for (Point p : {Point{3, 3}, Point{10.5, 15}, Point{17, 4}}) {
      const Color c = canvas.colorAt(p);
      EXPECT_NEAR(c.red, 128, 12) << shrink << " " << p.x << "," << p.y;
    }
    EXPECT_EQ(canvas.colorAt({30, 30}).alpha, 0);
  }
}

TEST(ImageTest, FilledImageHasItsColourAndSize) {
  const std::shared_ptr<Image> plain = Image::filled(Color::whiteColor(), {10, 10});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->pixelWidth(), 10);
  EXPECT_TRUE(near(plain->pixel(9, 9), Color::whiteColor()));
  const std::shared_ptr<Image> retina = Image::filled(kRed.withAlpha(0.5), {3, 2}, 2);
  // 3 × 2 points at scale 2 make 6 × 4 pixels, so (5, 3) is the last pixel. A zero width gives
  // null.
  EXPECT_EQ(retina->pixelWidth(), 6);
  EXPECT_EQ(retina->size(), (Size{3, 2}));
  EXPECT_TRUE(near(retina->pixel(5, 3), kRed.withAlpha(0.5)));
  EXPECT_FALSE(Image::filled(kRed, {0, 5}));
}

TEST(ImageTest, DecodesOnWorkerThreads) {
  const Data jpeg = photo()->jpegData(0.8);
  std::vector<std::shared_ptr<Image>> decoded(4);
  std::vector<std::thread> workers;
  // Each thread decodes the same shared bytes into its own slot, and all threads are joined before
  // any result is read.
  for (auto& slot : decoded) workers.emplace_back([&jpeg, &slot] { slot = Image::fromData(jpeg); });
  for (auto& worker : workers) worker.join();
  Canvas canvas({64, 48}, 1);
  for (const auto& image : decoded) {
    ASSERT_TRUE(image);
    canvas.drawImage(*image, {0, 0, 64, 48});
  }
  EXPECT_TRUE(near(canvas.colorAt({4, 4}), kFlat, 8));
}

}  // namespace
}  // namespace kit
