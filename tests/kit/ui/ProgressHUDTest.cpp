/*
 * Tests ProgressHUD's class-level show and dismiss calls against the DialogsTest fixture's window,
 * root view and tester. Repeated shows on one host reuse a single HUD. A window HUD stops touches
 * from reaching a button beneath it, while a HUD shown in one view leaves the rest of the screen
 * live. The hint variant neither blocks touches nor stays past its timer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DialogsFixture.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/ToastPanel.h"

namespace kit {
namespace {

class ProgressHUDTest : public DialogsTest {
 protected:
  ProgressHUDTest() {
    // Each tap that reaches the button bumps screenTaps, so a test can tell a swallowed tap from a
    // delivered one.
    below->addTarget([this](Control&) { ++screenTaps; }, ControlEvent::touchUpInside);
    root->addSubview(below);
  }

  int countHUDs(const View& view) const {
    int count = 0;
    // Counts only direct subviews whose dynamic type is ProgressHUD; the bool from the comparison
    // adds 0 or 1.
    for (const auto& subview : view.subviews()) count += std::dynamic_pointer_cast<ProgressHUD>(subview) != nullptr;
    return count;
  }

  // Spans y 300 to 360, below the 64 to 264 strip that OnOneViewCoversOnlyThatView covers, so it
  // stays tappable in that test.
  std::shared_ptr<Button> below = std::make_shared<Button>(Rect{100, 300, 175, 60});
  int screenTaps = 0;
};

TEST_F(ProgressHUDTest, ShowTwiceShowsOneAndDismissingNothingIsHarmless) {
  ProgressHUD::dismiss();
  EXPECT_FALSE(ProgressHUD::isVisible());

  auto first = ProgressHUD::show();
  auto second = ProgressHUD::show();
  EXPECT_EQ(first, second);
  EXPECT_EQ(countHUDs(*window), 1);
  EXPECT_TRUE(ProgressHUD::isVisible());
  EXPECT_EQ(first->frame(), window->bounds());
  EXPECT_TRUE(first->spinner()->isAnimating());

  ProgressHUD::dismiss();
  ProgressHUD::dismiss();
  EXPECT_FALSE(ProgressHUD::isVisible());
  EXPECT_EQ(countHUDs(*window), 0);
  EXPECT_FALSE(first->spinner()->isAnimating());
}

TEST_F(ProgressHUDTest, ModalLayerSwallowsTapsUntilDismissed) {
  EXPECT_TRUE(tester.tap(*below));
  EXPECT_EQ(screenTaps, 1);

  ProgressHUD::show();
  // tap on the button itself reports false while the HUD covers it; tapAt its centre then checks
  // that the raw touch is not delivered either.
  EXPECT_FALSE(tester.tap(*below));
  tester.tapAt(frameInWindow(*below).center());
  EXPECT_EQ(screenTaps, 1);

  ProgressHUD::dismiss();
  EXPECT_TRUE(tester.tap(*below));
  EXPECT_EQ(screenTaps, 2);
}

TEST_F(ProgressHUDTest, OnOneViewCoversOnlyThatView) {
  auto screen = std::make_shared<View>(Rect{0, 64, 375, 200});
  root->addSubview(screen);

  auto hud = ProgressHUD::showInView(*screen);
  EXPECT_EQ(ProgressHUD::showInView(*screen), hud);
  EXPECT_EQ(hud->frame(), screen->bounds());
  EXPECT_FALSE(ProgressHUD::isVisible());  // not over the window
  tester.settle();
  EXPECT_EQ(frameInWindow(*hud->panel()).center(), frameInWindow(*screen).center());

  EXPECT_TRUE(tester.tap(*below));  // outside the covered view
  EXPECT_EQ(screenTaps, 1);

  ProgressHUD::dismiss();  // the window's: leaves the view's alone
  EXPECT_EQ(ProgressHUD::hudInView(*screen), hud);
  ProgressHUD::dismissFromView(*screen);
  EXPECT_EQ(ProgressHUD::hudInView(*screen), nullptr);
}

TEST_F(ProgressHUDTest, HintShowsBelowTheMiddleWithoutTakingTouchesAndHidesAfterTwoSeconds) {
  auto hint = ProgressHUD::showHint("暂无新消息");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->superview(), window);
  EXPECT_DOUBLE_EQ(hint->frame().midY(), window->bounds().midY() + ProgressHUD::hintOffsetBelowCentre);
  EXPECT_EQ(hint->label()->text(), "暂无新消息");

  // Over the button below, and the tap still reaches it.
  below->setFrame(hint->frame());
  EXPECT_TRUE(tester.tap(*below));
  EXPECT_EQ(screenTaps, 1);

  advance(ProgressHUD::hintSeconds - 0.1);  // the tap took a moment too
  EXPECT_EQ(hint->superview(), window);
  // The last 0.1 s brings the total to hintSeconds, and the hint removes itself.
  advance(0.1);
  EXPECT_EQ(hint->superview(), nullptr);
}

}  // namespace
}  // namespace kit
