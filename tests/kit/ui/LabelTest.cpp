/*
 * Tests Label sizing with three scripts: sizeThatFits rounding up to whole points and wrapping or
 * capping lines under setNumberOfLines, shrinking the displayed font to fit the frame's width down
 * to a minimum scale factor, and the relative widths of Chinese and Latin glyphs.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/ui/Label.h"

namespace kit {
namespace {

struct TextCase {
  std::string name;
  std::string text;
};

class LabelTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LabelTextTest, MeasuresInWholePointsAndWrapsToTheWidth) {
  auto label = std::make_shared<Label>();
  label->setFont(Font::system(17));
  label->setText(GetParam().text);
  Size line = label->sizeThatFits({0, 0});
  EXPECT_EQ(line.width, std::ceil(line.width));
  EXPECT_EQ(line.height, std::ceil(line.height));
  EXPECT_GE(line.height, 17);
  EXPECT_LT(line.height, 17 * 2);

  label->setNumberOfLines(0);
  // A width of 1/2.5 of the single line needs at least three lines once the limit is lifted with
  // 0, so the height reaches about three line heights; the minus 1 allows for rounding.
  Size wrapped = label->sizeThatFits({line.width / 2.5, 0});
  EXPECT_LE(wrapped.width, std::ceil(line.width / 2.5));
  EXPECT_GE(wrapped.height, line.height * 3 - 1);

  label->setNumberOfLines(2);
  Size limited = label->sizeThatFits({line.width / 2.5, 0});
  // With two lines allowed, the height is two font line heights rounded up, within 2 points.
  EXPECT_NEAR(limited.height, std::ceil(Font::system(17).lineHeight() * 2), 2);
}

TEST_P(LabelTextTest, ShrinksALineThatDoesNotFitDownToTheMinimumScale) {
  auto label = std::make_shared<Label>(Rect{0, 0, 300, 30});
  label->setFont(Font::system(17));
  label->setText(GetParam().text);
  double natural = label->sizeThatFits({0, 0}).width;
  // At half the natural width, the font stays at 17 points while fitting is off.
  label->setFrame({0, 0, natural / 2, 30});
  EXPECT_EQ(label->displayedFont(), Font::system(17)) << "no shrinking unless asked";

  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.3);
  double shrunk = label->displayedFont().pointSize();
  // Fitting half the width puts the point size near 8.5; the 0.3 floor, 5.1 points, does not bind.
  EXPECT_LE(shrunk, 17.0 / 2 + 0.5);
  EXPECT_GE(shrunk, 17.0 / 2 - 1.5);
  // Shrinking changes only the displayed font, not the measured size.
  EXPECT_EQ(label->sizeThatFits({0, 0}).width, natural) << "the size that fits stays the full one";

  // A floor of 0.75 lies above the needed half, so the font stops at 12.75 points.
  label->setMinimumScaleFactor(0.75);
  EXPECT_DOUBLE_EQ(label->displayedFont().pointSize(), 17 * 0.75);

  label->setFrame({0, 0, natural + 10, 30});
  EXPECT_EQ(label->displayedFont(), Font::system(17)) << "a wide enough label shows the full font again";
}

INSTANTIATE_TEST_SUITE_P(Scripts, LabelTextTest,
                         ::testing::Values(TextCase{"chinese", "小朋友们今天在幼儿园学习了画画和唱歌"},
                                           TextCase{"latin", "The children painted and sang together today"},
                                           TextCase{"mixed", "今天的Schedule安排: 9:30 美术课 Art class"}),
                         [](const auto& info) { return info.param.name; });

TEST(Label, ChineseCharactersAreSquareLatinOnesNarrower) {
  Label chinese, latin;
  chinese.setFont(Font::system(20));
  latin.setFont(Font::system(20));
  chinese.setText("幼儿园");
  latin.setText("iii");
  // Three Chinese characters at 20 points measure about 60, each as wide as the point size.
  EXPECT_NEAR(chinese.sizeThatFits({0, 0}).width, 60, 1);
  EXPECT_LT(latin.sizeThatFits({0, 0}).width, 30);
  // An empty label measures zero even when a width is offered.
  EXPECT_EQ(Label().sizeThatFits({100, 0}), (Size{0, 0}));
}

}  // namespace
}  // namespace kit
