/*
 * Tests animate. The model values change at once, while presentation(now) interpolates from the
 * old values over the duration. The completion runs after the duration and any delay with true, or
 * with false when the animation is removed. SetUp draws one frame with a 100 by 100 box at the
 * origin, so later draw checks start from a drawn state.
 */
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "kit/foundation/RunLoop.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Animation.h"
#include "kit/ui/ViewAnimationState.h"

namespace kit {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto root = std::make_shared<View>();
    box = std::make_shared<View>(Rect{0, 0, 100, 100});
    root->addSubview(box);
    ui.show(root);
    ui.host().drawFrame();
  }
  // What is drawn at the loop's current time, as opposed to the model values on box.
  ViewPresentation shown() { return box->presentation(RunLoop::main().now()); }

  UiTester ui;
  std::shared_ptr<View> box;
  std::optional<bool> finished;
};

TEST_F(AnimationTest, ChangesApplyAtOnceAndDrawInterpolated) {
  animate(
      0.4,
      [&] {
        box->setFrame({200, 0, 100, 100});
        box->setAlpha(0);
        box->setBackgroundColor(Color::rgb(200, 0, 0));
      },
      [&](bool done) { finished = done; });
  EXPECT_EQ(box->frame(), (Rect{200, 0, 100, 100})) << "the model moves at once";
  EXPECT_DOUBLE_EQ(box->alpha(), 0);
  // The shown centre starts at 50, half of 100, and ends at 250, which is 200 + 50.
  EXPECT_DOUBLE_EQ(shown().center.x, 50);
  EXPECT_DOUBLE_EQ(shown().alpha, 1);

  ui.runFor(0.2);
  EXPECT_GT(shown().center.x, 60);
  EXPECT_LT(shown().center.x, 240);
  EXPECT_GT(shown().alpha, 0.1);
  EXPECT_LT(shown().alpha, 0.9);
  EXPECT_GT(shown().backgroundColor.red, 0);
  // A frame is due while values are still changing.
  EXPECT_TRUE(ui.host().drawFrameIfNeeded());
  EXPECT_FALSE(finished);

  // At 0.35 of the 0.4 seconds the completion has not yet run.
  ui.runFor(0.15);
  EXPECT_FALSE(finished) << "completion waits for the whole duration";
  ui.runFor(0.1);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(*finished);
  EXPECT_DOUBLE_EQ(shown().center.x, 250);
  EXPECT_TRUE(ui.host().drawFrameIfNeeded()) << "one last frame at rest";
  EXPECT_FALSE(ui.host().drawFrameIfNeeded()) << "an idle window draws nothing";
}

TEST_F(AnimationTest, DelayHoldsTheOldValueAndDelaysTheCompletion) {
  animate(
      0.2, 0.3, AnimationOptions::curveLinear,
      [&] {
        box->setCenter({150, 50});
      },
      [&](bool done) { finished = done; });
  ui.runFor(0.25);
  EXPECT_DOUBLE_EQ(shown().center.x, 50);
  // Moving from 50 to 150, a quarter of the way is 75.
  ui.runFor(0.1);  // 0.05 into a linear 0.2: a quarter of the way
  EXPECT_NEAR(shown().center.x, 75, 0.5);
  EXPECT_FALSE(finished);
  ui.runFor(0.2);
  EXPECT_TRUE(finished.value_or(false));
}

TEST_F(AnimationTest, SpringOvershootsAndSettles) {
  animate(
      1.0, 0, 0.3, 0, AnimationOptions::none, [&] { box->setTransform(AffineTransform::scale(2, 2)); },
      [&](bool done) { finished = done; });
  // Samples the scale over 60 frames of one second and keeps the largest value. Reaching the
  // target of 2 with overshoot exceeds 2.05.
  double largest = 0;
  for (int i = 0; i < 60; ++i) {
    ui.runFor(1.0 / 60);
    largest = std::max(largest, shown().transform.a);
  }
  EXPECT_GT(largest, 2.05) << "a loose spring overshoots";
  ui.runFor(0.1);
  EXPECT_DOUBLE_EQ(shown().transform.a, 2);
  EXPECT_TRUE(finished.value_or(false));
}

TEST_F(AnimationTest, RemovedAnimationCompletesUnfinished) {
  animate(
      0.5, [&] { box->setAlpha(0.5); }, [&](bool done) { finished = done; });
  // Removal jumps the shown value straight to the model's 0.5, and the completion later reports
  // false.
  box->removeAllAnimations();
  EXPECT_DOUBLE_EQ(shown().alpha, 0.5);
  ui.runFor(0.6);
  ASSERT_TRUE(finished);
  EXPECT_FALSE(*finished);
}

TEST_F(AnimationTest, ZeroDurationStillCompletesOnTheLoop) {
  animate(
      0, [&] { box->setAlpha(0.3); }, [&](bool done) { finished = done; });
  // Even with zero duration, the completion waits for the loop. The shown value already equals the
  // model.
  EXPECT_FALSE(finished) << "never inside the call";
  EXPECT_DOUBLE_EQ(shown().alpha, 0.3);
  ui.settle();
  EXPECT_TRUE(finished.value_or(false));
}

}  // namespace
}  // namespace kit
