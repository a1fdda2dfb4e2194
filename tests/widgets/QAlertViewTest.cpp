/*
 * Checks QAlertView's static showAlertViewWithTitle across several open alerts. Each alert answers
 * only through its own block, with the cancel button at index 0 and the other buttons numbered
 * after it. The block and the alert are let go once the alert is dismissed, and a null block still
 * allows dismissal. tapAndFade taps a caption and waits out the fade, so each check sees the alert
 * fully gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetsTest.h"
#include "kit/ui/AlertView.h"
#include "widgets/QAlertView.h"

namespace widgets_test {
namespace {

class QAlertViewTest : public WidgetsTest {
 protected:
  // Advancing by the fade time lets the dismissal finish before the block's effects and visibility
  // are checked.
  void tapAndFade(const std::string& caption) {
    EXPECT_TRUE(screen.tester.tapText(caption)) << caption;
    screen.advance(kit::AlertView::fadeSeconds);
  }
};

// Each alert answers with its own block, whichever is dismissed first.
TEST_F(QAlertViewTest, TwoOpenAlertsEachKeepTheirOwnBlock) {
  std::vector<int> first, second;
  // With a cancel caption given, "取消" takes index 0 and the single other button takes index 1.
  auto quit = QAlertView::showAlertViewWithTitle("退出群组", "确定退出该群吗？", "取消", {"退出"},
                                                 [&](int index) { first.push_back(index); });
  auto notice = QAlertView::showAlertViewWithTitle("提示", "对方已拒绝", std::nullopt, {"确认"},
                                                   [&](int index) { second.push_back(index); });
  ASSERT_TRUE(quit->isVisible());
  ASSERT_TRUE(notice->isVisible());

  tapAndFade("确认");
  // This alert has no cancel caption, so its only button is index 0.
  EXPECT_EQ(second, std::vector<int>{0});
  EXPECT_TRUE(first.empty());
  EXPECT_FALSE(notice->isVisible());

  tapAndFade("退出");
  EXPECT_EQ(first, std::vector<int>{1});
  EXPECT_EQ(second, std::vector<int>{0});
}

TEST_F(QAlertViewTest, ButtonIndexesPutCancelFirst) {
  // Cancel is 0 and the other buttons follow in the given order from 1. Each pass opens and
  // dismisses a fresh alert.
  for (const auto& [caption, index] : {std::pair{"取消", 0}, std::pair{"保存", 1}, std::pair{"不保存", 2}}) {
    std::vector<int> clicked;
    QAlertView::showAlertViewWithTitle("提示", "是否保存草稿？", "取消", {"保存", "不保存"},
                                       [&](int i) { clicked.push_back(i); });
    tapAndFade(caption);
    EXPECT_EQ(clicked, std::vector<int>{index}) << caption;
  }
}

// The block goes with the dismissal, and whatever it holds with it; no block just dismisses.
TEST_F(QAlertViewTest, TheBlockIsReleasedOnDismissalAndMayBeMissing) {
  // After reset the block's capture is the only owner of token, so the weak pointer shows whether
  // the block is still held.
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> held = token;
  std::weak_ptr<QAlertView> alert =
      QAlertView::showAlertViewWithTitle("提示", "已发送", std::nullopt, {"确认"}, [token](int) { ++*token; });
  token.reset();
  ASSERT_FALSE(held.expired());
  tapAndFade("确认");
  EXPECT_TRUE(held.expired());
  // The test holds the alert only weakly, so dismissal also frees the alert itself.
  EXPECT_TRUE(alert.expired());

  // The caption is passed as the cancel button with no other buttons and a null block. Tapping it
  // still dismisses the alert.
  auto silent = QAlertView::showAlertViewWithTitle("提示", "无回调", "确认", {}, nullptr);
  tapAndFade("确认");
  EXPECT_FALSE(silent->isVisible());
}

}  // namespace
}  // namespace widgets_test
