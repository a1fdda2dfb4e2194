/*
 * Checks RichTextLabel's measuring and its link taps. A parameterised test compares the measured
 * height of a name link, plain text and an inline image with the lowest inked row. A fixture
 * places a label over a tappable row and taps characters located through a TextLayout, checking
 * which link's info is reported and which touches fall through.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/gfx/Canvas.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Control.h"
#include "kit/ui/RichTextLabel.h"
#include "tests/kit/gfx/PixelProbe.h"

namespace kit {
namespace {

const Font font = Font::system(13);
constexpr Color nameColor = Color::rgb(80, 110, 160);

// Lowest pixel row (in points) with anything drawn, or -1.
double inkBottom(Canvas& canvas) {
  // Scans rows from the bottom up and returns the lower edge, in points, of the first row with a
  // pixel above 0.1 alpha: row 79 at scale 2 gives 40.
  for (int y = canvas.pixelHeight() - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.pixelWidth(); ++x) {
      if (canvas.pixel(x, y).alpha > 0.1) return (y + 1) / canvas.scale();
    }
  }
  return -1;
}

struct MeasureCase {
  const char* name;
  std::string text;
  double width;
};

class RichTextMeasureTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(RichTextMeasureTest, MeasuredHeightHoldsEveryDrawnLine) {
  const MeasureCase& c = GetParam();
  AttributedText text;
  text.appendLink("张老师", Value("zhang"), nameColor).append(" 回复 ").append(c.text);
  text.appendImage(test::twoColourImage({16, 16}), {16, 16});
  double height = RichTextLabel::heightForText(text, font, c.width);

  auto label = std::make_shared<RichTextLabel>(Rect{0, 0, c.width, height});
  label->setFont(font);
  label->setAttributedText(text);
  EXPECT_EQ(label->sizeThatFits({c.width, 0}).height, height);

  // Drawn on a taller canvas: nothing falls below the measured height, and the last line is there.
  Canvas canvas({c.width, height + 40}, 2);
  label->draw(canvas);
  double bottom = inkBottom(canvas);
  EXPECT_LE(bottom, height);
  // The ink must end within one line height of the measured height, so the measurement leaves no
  // empty line below the text.
  EXPECT_GT(bottom, height - font.lineHeight()) << "the last line is drawn";

  double narrower = RichTextLabel::heightForText(text, font, c.width / 2);
  EXPECT_GT(narrower, height) << "half the width takes more lines";
}

// The cases cover CJK text, emoji, a long unbroken URL and mixed scripts; each case's name becomes
// the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Texts, RichTextMeasureTest,
    ::testing::Values(MeasureCase{"cjk", "今天的活动非常精彩，孩子们在操场上玩得很开心，老师也拍了很多照片。", 200},
                      MeasureCase{"emoji", "好棒 😀😀👍🏻 加油 🎉🎉🎉 明天见 🌈", 180},
                      MeasureCase{"longWord", "see https://example.com/a/very/long/path/without/any/spaces/at/all",
                                  160},
                      MeasureCase{"mixed", "Hello 你好 😀 world, this line wraps: 一二三四五六七八九十", 150}),
    [](const auto& info) { return std::string(info.param.name); });

class RichTextTapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_shared<View>(Rect{0, 0, 375, 667});
    // The row spans y 100 to 200 and the label sits inside it at 110 to 170, so a touch the label
    // does not take lands on the row.
    below = std::make_shared<Control>(Rect{0, 100, 375, 100});
    below->addTarget([this](Control&) { ++rowTaps; }, ControlEvent::touchUpInside);
    label = std::make_shared<RichTextLabel>(Rect{10, 110, 300, 60});
    label->setFont(font);
    AttributedText text;
    text.appendLink("Anna", Value{{"name", "anna"}}, nameColor)
        .append(" 回复 ")
        .appendLink("Bo", Value{{"name", "bo"}}, nameColor)
        .append(" : 谢谢大家");
    label->setAttributedText(text);
    label->setLinkHighlightColor(test::kGreen);
    label->setLinkTapped([this](const TextLink& link) { tapped.push_back(link.info["name"]); });
    screen->addSubview(below);
    screen->addSubview(label);
    ui.show(screen);
  }

  // The window point of the character at a byte offset.
  Point pointOf(std::size_t index) {
    // Rebuilt with unlimited lines and word wrap at the label's width, so the rectangle matches
    // the label's wrapping only while the label uses those same settings.
    TextLayout layout(label->attributedText().text(), font);
    layout.setNumberOfLines(0);
    layout.setLineBreakMode(LineBreakMode::wordWrap);
    Rect box = layout.rectOfIndex(index, label->bounds().width());
    return label->convertPointToView(box.center(), nullptr);
  }

  UiTester ui;
  std::shared_ptr<View> screen;
  std::shared_ptr<Control> below;
  std::shared_ptr<RichTextLabel> label;
  std::vector<std::string> tapped;
  int rowTaps = 0;
};

TEST_F(RichTextTapTest, EachNameHandsOverItsOwnInfoAndOtherTouchesReachTheRow) {
  ui.tapAt(pointOf(1));
  // A byte offset: "Anna " is 5 bytes, each of the two CJK characters is 3 in UTF-8 and the space
  // is 1, so Bo starts at 12.
  const std::size_t bo = std::string("Anna 回复 ").size();
  ui.tapAt(pointOf(bo));
  EXPECT_EQ(tapped, (std::vector<std::string>{"anna", "bo"}));
  EXPECT_EQ(rowTaps, 0);

  ui.tapAt(pointOf(std::string("Anna 回复 Bo : 谢").size()));
  ui.tapAt({300, 190});
  EXPECT_EQ(rowTaps, 2);
  EXPECT_EQ(tapped.size(), 2u);
}

TEST_F(RichTextTapTest, ATouchedNameIsHighlightedUntilLiftedAndADragOffItTapsNothing) {
  Point anna = pointOf(1);
  ui.host().touchBegan(anna);
  ui.settle();
  ASSERT_NE(label->highlightedLink(), nullptr);
  EXPECT_EQ(label->highlightedLink()->info["name"], "anna");
  Canvas canvas(label->bounds().size, 2);
  label->draw(canvas);
  Point local = label->convertPointFromView(anna, nullptr);
  // x 1 in the label lies at the start of the first line, behind the first link.
  EXPECT_TRUE(test::near(canvas.colorAt({1, local.y}), test::kGreen, 40)) << "green behind the name";

  // Moving 200 points down leaves the label before lift, so no tap is reported and the highlight
  // clears.
  ui.host().touchMoved({anna.x, anna.y + 200});
  ui.host().touchEnded({anna.x, anna.y + 200});
  ui.settle();
  EXPECT_EQ(label->highlightedLink(), nullptr);
  EXPECT_TRUE(tapped.empty());
}

}  // namespace
}  // namespace kit
