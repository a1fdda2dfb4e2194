/*
 * Renders a sample screen of labels, a rounded button and an image view through UiTester, writes
 * it as a PNG and checks the pixels at the window's scale of 2. The checks cover inked,
 * left-aligned glyphs and different patterns for two CJK characters. They also cover the button's
 * and image's colours and the PNG signature of the written file.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "kit/foundation/Files.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace kit {
namespace {

// A pixel counts as dark when its channel sum is under 300, an average below 100 per channel.
bool isDark(const Color& c) { return c.red + c.green + c.blue < 3 * 100; }

// Dark pixels (at the canvas scale) inside a rectangle in points.
int darkPixels(Canvas& canvas, Rect rect) {
  int count = 0;
  double s = canvas.scale();
  // Point edges are multiplied by the scale and truncated, so at scale 2 a rectangle 40 points
  // tall covers 80 rows.
  for (int y = static_cast<int>(rect.minY() * s); y < static_cast<int>(rect.maxY() * s); ++y) {
    for (int x = static_cast<int>(rect.minX() * s); x < static_cast<int>(rect.maxX() * s); ++x) {
      if (isDark(canvas.pixel(x, y))) ++count;
    }
  }
  return count;
}

// The dark-pixel pattern of a cell, as bits, to tell two glyphs apart.
std::vector<bool> pattern(Canvas& canvas, Rect rect) {
  // Bits run row by row, so two cells of equal size give vectors of equal length that compare
  // pixel for pixel.
  std::vector<bool> bits;
  double s = canvas.scale();
  for (int y = static_cast<int>(rect.minY() * s); y < static_cast<int>(rect.maxY() * s); ++y) {
    for (int x = static_cast<int>(rect.minX() * s); x < static_cast<int>(rect.maxX() * s); ++x) {
      bits.push_back(isDark(canvas.pixel(x, y)));
    }
  }
  return bits;
}

std::shared_ptr<Label> label(const std::string& text, Rect frame, double size) {
  auto l = std::make_shared<Label>(frame);
  l->setText(text);
  l->setFont(Font::system(size));
  return l;
}

TEST(Screenshot, SampleScreenDrawsChineseTextButtonAndImage) {
  UiTester ui;
  auto root = std::make_shared<View>();
  root->setBackgroundColor(Color::whiteColor());
  root->addSubview(label("宝宝成长记录", {20, 40, 335, 40}, 24));
  // Two single characters in equal cells: real glyphs differ where missing-glyph boxes would not.
  root->addSubview(label("宝", {20, 100, 40, 40}, 30));
  root->addSubview(label("长", {80, 100, 40, 40}, 30));
  auto button = std::make_shared<Button>(Rect{20, 160, 335, 44});
  button->setTitle("提交");
  button->setBackgroundColor(Color::rgb(78, 157, 254));
  button->setCornerRadius(6);
  root->addSubview(button);
  auto image = std::make_shared<ImageView>(Image::filled(Color::rgb(230, 40, 40), {60, 60}, 2));
  image->setFrame({20, 230, 120, 120});
  image->setContentMode(ContentMode::scaleAspectFit);
  root->addSubview(image);
  ui.show(root);

  std::string path = (std::filesystem::temp_directory_path() / "kit_ui_sample_screen.png").string();
  ASSERT_EQ(ui.writeScreenshot(path), path);
  Canvas& canvas = ui.host().canvas();
  // 375 by 667 points at scale 2.
  EXPECT_EQ(canvas.pixelWidth(), 750);
  EXPECT_EQ(canvas.pixelHeight(), 1334);

  EXPECT_GT(darkPixels(canvas, {20, 40, 335, 40}), 500) << "the title's glyphs are drawn";
  EXPECT_EQ(darkPixels(canvas, {200, 40, 150, 40}), 0) << "left aligned: nothing at the far right";
  EXPECT_GT(darkPixels(canvas, {20, 100, 40, 40}), 150);
  EXPECT_NE(pattern(canvas, {20, 100, 40, 40}), pattern(canvas, {80, 100, 40, 40})) << "distinct Chinese glyphs";

  // The button: brand blue around a white title, the image: red, centred by aspect fit.
  Color blue = canvas.colorAt({25, 182});
  EXPECT_NEAR(blue.blue, 254, 2);
  EXPECT_NEAR(blue.red, 78, 2);
  int whiteTitlePixels = 0;
  // Half-point steps hit one device pixel each at scale 2, along y 182, the button's vertical
  // centre, across where its title lies.
  for (double x = 160; x < 215; x += 0.5) {
    Color c = canvas.colorAt({x, 182});
    if (c.red > 200 && c.green > 200 && c.blue > 200) ++whiteTitlePixels;
  }
  EXPECT_GT(whiteTitlePixels, 4);
  // The image view's centre: 20 + 60 by 230 + 60.
  Color red = canvas.colorAt({80, 290});
  EXPECT_NEAR(red.red, 230, 2);
  EXPECT_NEAR(red.green, 40, 2);
  Color page = canvas.colorAt({300, 500});
  EXPECT_EQ(page, Color::whiteColor());

  auto png = readFile(path);
  ASSERT_TRUE(png);
  ASSERT_GT(png->size(), 8u);
  // A PNG file begins with byte 0x89 followed by "PNG", so the second byte is 'P'.
  EXPECT_EQ((*png)[1], 'P');
  // The extra named screenshot is written only when this environment variable is set.
  if (std::getenv("POMARU_SCREENS")) {
    EXPECT_FALSE(ui.writeScreenshotNamed("kit_ui_sample_screen").empty());
  }
}

}  // namespace
}  // namespace kit
