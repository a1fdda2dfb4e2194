/*
 * Checks keyframe scaling two ways: scaleAtKeyframeTime as a pure function of a value list,
 * optional key times and a fraction, and animateScaleKeyframes driving a view's transform from a
 * timer as the tester's clock moves on.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "kit/foundation/Timer.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/KeyframeAnimation.h"

namespace kit {
namespace {

struct KeyframeCase {
  double fraction;
  double scale;
};

TEST(KeyframeAnimationTest, ScaleRunsThroughItsValuesAtTheirTimes) {
  const std::vector<double> values{1, 2, 0.8, 1};
  // With no key times the four values sit evenly at 0, 1/3, 2/3 and 1, so 1/6 lies halfway from 1
  // to 2 and gives 1.5, and 0.5 lies halfway from 2 to 0.8 and gives 1.4.
  for (auto [fraction, scale] : std::vector<KeyframeCase>{{0, 1}, {1.0 / 6, 1.5}, {1.0 / 3, 2}, {0.5, 1.4}, {1, 1}}) {
    EXPECT_NEAR(scaleAtKeyframeTime(values, {}, fraction), scale, 1e-9) << fraction;
  }
  // Key times 0 and 0.5 bracket 0.25 halfway between values 1 and 2, so 1.5.
  EXPECT_NEAR(scaleAtKeyframeTime(values, {0, 0.5, 0.75, 1}, 0.25), 1.5, 1e-9) << "given key times";
  // An empty value list yields scale 1.
  EXPECT_DOUBLE_EQ(scaleAtKeyframeTime({}, {}, 0.5), 1);
}

TEST(KeyframeAnimationTest, TheViewScalesOnTheClockAndEndsAtItsOwnSize) {
  UiTester ui;
  auto button = std::make_shared<View>(Rect{100, 100, 20, 20});
  auto screen = std::make_shared<View>();
  screen->addSubview(button);
  ui.show(screen);

  auto timer = animateScaleKeyframes(*button, {1, 2, 0.8, 1}, 1);
  ui.runFor(1.0 / 3);
  EXPECT_NEAR(button->transform().a, 2, 0.05);
  ui.runFor(1.0 / 3);
  EXPECT_NEAR(button->transform().a, 0.8, 0.05);
  // This run takes the clock to about 1.07 seconds, past the one-second animation.
  ui.runFor(0.4);
  EXPECT_TRUE(button->transform().isIdentity());
  EXPECT_FALSE(timer->isValid());

  // Halfway through a 1-to-3 animation the scale is 2; invalidating the timer leaves it there.
  timer = animateScaleKeyframes(*button, {1, 3}, 1);
  ui.runFor(0.5);
  timer->invalidate();
  ui.runFor(1);
  EXPECT_NEAR(button->transform().a, 2, 0.05) << "stopped where it was";
}

}  // namespace
}  // namespace kit
