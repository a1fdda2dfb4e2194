/*
 * Checks, by sampling pixels of a drawn frame, that a Button without a title shows its whole image
 * scaled down to fit the room left by content and image insets. The image must keep its
 * proportions, sit centred in that room, and never be scaled up. Each parameter case gives an
 * image size, insets, a vertical alignment and the rectangle where the image must appear. Probes
 * at the corners test the image's placement and scale, and probes just outside each edge test that
 * nothing spills. A second test checks that with a title the image shrinks to the button's height
 * and the title takes what is left.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Button.h"

namespace kit {
namespace {

constexpr Color buttonRed = Color::rgb(220, 30, 30);
constexpr Color buttonBlue = Color::rgb(30, 30, 220);

// Red with a blue top-left quarter, so a picture of the button shows which part of the image
// landed where and how large.
std::shared_ptr<Image> quarteredImage(Size size) {
  Canvas canvas(size, 1);
  canvas.fillRect({{0, 0}, size}, buttonRed);
  // The blue block is half the image in each direction, so once scaled the drawn rectangle's
  // top-left is blue and its bottom-right red; a 20 × 20 image gets a 10 × 10 block.
  canvas.fillRect({0, 0, size.width / 2, size.height / 2}, buttonBlue);
  return canvas.snapshot();
}

// Channels from 0 to 255.
bool isButtonRed(Color c) { return c.red > 180 && c.green < 80 && c.blue < 80; }
// Each check takes a range of channel values, not an exact colour, so a probed pixel only needs to
// be near the colour.
bool isButtonBlue(Color c) { return c.blue > 180 && c.red < 80 && c.green < 80; }
bool isButtonWhite(Color c) { return c.red > 240 && c.green > 240 && c.blue > 240; }

struct ImagePlacementCase {
  std::string name;
  Size image;
  EdgeInsets contentInsets;
  EdgeInsets imageInsets;
  bool fullHeight;  // contentVerticalAlignment fill: the image view is taller than the image
  Rect drawn;       // where the whole image shows, in the button's coordinates
};

class ButtonImageTest : public ::testing::TestWithParam<ImagePlacementCase> {};

// The button is 100 × 44 at (100, 200) on white, without a title.
TEST_P(ButtonImageTest, ShowsTheWholeImageShrunkIntoTheContentRectButNeverEnlarged) {
  const auto& c = GetParam();
  UiTester ui;
  auto root = std::make_shared<View>();
  root->setBackgroundColor(Color::whiteColor());
  auto button = std::make_shared<Button>(Rect{100, 200, 100, 44});
  button->setImage(quarteredImage(c.image));
  button->setContentEdgeInsets(c.contentInsets);
  button->setImageEdgeInsets(c.imageInsets);
  button->setContentVerticalAlignment(c.fullHeight ? ContentVerticalAlignment::fill : ContentVerticalAlignment::center);
  root->addSubview(button);
  ui.show(root);

  Canvas& frame = ui.host().drawFrame();
  // The button sits at (100, 200) in the root, so the expected rectangle moves by that much to
  // match the frame's coordinates; for largeShrinks, {6, 0, 88, 44} becomes {106, 200, 88, 44}.
  const Rect drawn = c.drawn.offsetBy(100, 200);
  EXPECT_TRUE(isButtonBlue(frame.colorAt({drawn.minX() + 1, drawn.minY() + 1}))) << "the image's top-left corner";
  EXPECT_TRUE(isButtonRed(frame.colorAt({drawn.maxX() - 1, drawn.maxY() - 1}))) << "the image's bottom-right corner";
  // One point beyond the middle of each edge must still be the root's white, so an image that is
  // too large or shifted fails here even when its corners match.
  const std::vector<Point> around = {{drawn.minX() - 1, drawn.midY()},
                                     {drawn.maxX() + 1, drawn.midY()},
                                     {drawn.midX(), drawn.minY() - 1},
                                     {drawn.midX(), drawn.maxY() + 1}};
  for (const Point& outside : around) {
    EXPECT_TRUE(isButtonWhite(frame.colorAt(outside))) << "nothing drawn at " << outside.x << ", " << outside.y;
  }
}

// The expected rectangles match scale = min(room width / image width, room height / image height,
// 1), centred in the room. A 200 × 100 image in 100 × 44 gives 0.44, so 88 × 44 at x 6. With image
// insets of 10 the room is 80 × 24, scale 0.24, so 48 × 24 at (26, 10). A 20 × 20 image keeps
// scale 1 and sits at (40, 12).
INSTANTIATE_TEST_SUITE_P(
    Images, ButtonImageTest,
    ::testing::Values(
        ImagePlacementCase{"smallKeepsItsSize", {20, 20}, {}, {}, false, {40, 12, 20, 20}},
        ImagePlacementCase{"smallInAFullHeightViewKeepsItsSize", {20, 20}, {}, {}, true, {40, 12, 20, 20}},
        ImagePlacementCase{"largeShrinksToTheButtonsHeight", {200, 100}, {}, {}, false, {6, 0, 88, 44}},
        ImagePlacementCase{"wideShrinksToTheButtonsWidth", {200, 40}, {}, {}, false, {0, 12, 100, 20}},
        ImagePlacementCase{"wideInAFullHeightViewShrinksAndStaysCentred", {200, 40}, {}, {}, true, {0, 12, 100, 20}},
        ImagePlacementCase{"contentInsetsNarrowTheRoom", {200, 100}, {4, 4, 4, 4}, {}, false, {14, 4, 72, 36}},
        ImagePlacementCase{"imageInsetsNarrowItFurther", {200, 100}, {}, {10, 10, 10, 10}, false, {26, 10, 48, 24}}),
    [](const auto& info) { return info.param.name; });

TEST(ButtonImage, TheTitleTakesTheRoomTheShrunkImageLeaves) {
  UiTester ui;
  auto root = std::make_shared<View>();
  auto button = std::make_shared<Button>(Rect{0, 0, 200, 44});
  button->setImage(Image::filled(buttonRed, {150, 150}));
  button->setTitle("标题");
  root->addSubview(button);
  ui.show(root);
  // The 150 × 150 image shrinks to the 44-point height, and the title starts exactly at the image
  // view's right edge.
  EXPECT_EQ(button->imageView()->frame().size, (Size{44, 44}));
  EXPECT_DOUBLE_EQ(button->titleLabel()->frame().minX(), button->imageView()->frame().maxX());
  EXPECT_GT(button->titleLabel()->frame().width(), 0);
  EXPECT_EQ(button->sizeThatFits({}).height, 150) << "the image's own size still sizes the button to fit";
}

}  // namespace
}  // namespace kit
