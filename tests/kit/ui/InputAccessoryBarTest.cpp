/*
 * Checks that a text view's accessory bar sits on top of the keyboard and that the end frame
 * posted in the keyboard will-change notification includes it. The field has no bar and the text
 * view has one, so tapping each in turn posts first a frame of keys only and then one of keys plus
 * the bar's height; the observer set up here records each end frame in order. The bar's button
 * ends editing on the screen, which takes the keyboard down.
 */
#include <memory>

#include <gtest/gtest.h>

#include "kit/foundation/NotificationCenter.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/InputAccessoryBar.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"

namespace kit {
namespace {

class InputAccessoryBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto root = std::make_shared<View>();
    field = std::make_shared<TextField>(Rect{20, 100, 335, 40});
    textView = std::make_shared<TextView>(Rect{20, 160, 335, 100});
    bar = std::make_shared<InputAccessoryBar>();
    // Weakly: the screen owns the text view, which owns its bar.
    bar->addButton("完成", [weak = std::weak_ptr<View>(root)] {
      if (auto screen = weak.lock()) screen->endEditing(true);
    });
    textView->setInputAccessoryView(bar);
    root->addSubview(field);
    root->addSubview(textView);
    ui.show(root);
    NotificationCenter::defaultCenter().addObserver(
        this, KeyboardWillChangeFrameNotification,
        [this](const Notification& n) { ends.push_back(rectFromValue(n.userInfo[KeyboardFrameEndUserInfoKey])); });
  }
  // Removed so the observer, which writes into this fixture's ends, does not outlive the fixture.
  void TearDown() override { NotificationCenter::defaultCenter().removeObserver(this); }

  UiTester ui;
  std::shared_ptr<TextField> field;
  std::shared_ptr<TextView> textView;
  std::shared_ptr<InputAccessoryBar> bar;
  std::vector<Rect> ends;
};

TEST_F(InputAccessoryBarTest, TheBarRidesOnTheKeyboardAndCountsInItsFrame) {
  ASSERT_TRUE(ui.tap(*field));
  ui.runFor(keyboardAnimationDuration);
  ASSERT_EQ(ends.size(), 1u);
  // On a 667 point tall screen the frame sits on the bottom edge, so its y is 667 minus its
  // height.
  EXPECT_EQ(ends.back(), (Rect{0, 667 - Window::keyboardHeight, 375, Window::keyboardHeight})) << "no bar: keys only";

  ASSERT_TRUE(ui.tap(*textView));
  ui.runFor(keyboardAnimationDuration);
  const double withBar = Window::keyboardHeight + InputAccessoryBar::height;
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends.back(), (Rect{0, 667 - withBar, 375, withBar}));
  EXPECT_EQ(bar->convertRectToView(bar->bounds(), nullptr), (Rect{0, 667 - withBar, 375, InputAccessoryBar::height}));

  ASSERT_TRUE(ui.tapText("完成"));
  ui.runFor(keyboardAnimationDuration);
  EXPECT_FALSE(textView->isFirstResponder());
  EXPECT_FALSE(ui.window().isKeyboardVisible());
}

}  // namespace
}  // namespace kit
