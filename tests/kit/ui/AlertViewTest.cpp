/*
 * Tests AlertView over the DialogsTest fixture: button indexes with cancel first, the layout of
 * two or more buttons, text-input styles, the dimming layer that blocks taps below, and alerts
 * whose delegate is absent or released. Clicks reach the delegate and the handler at once.
 * alertViewDidDismissWithButtonIndex comes only after fadeSeconds, once the alert has left its
 * superview.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/TextField.h"

namespace kit {
namespace {

// Records what the alert reports, and the text of its field when a button is clicked.
class RecordingAlertDelegate : public AlertViewDelegate {
 public:
  // Reads field 0 at click time, so typed holds the text as it was when the button was pressed.
  // Alerts without a field leave typed empty.
  void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
    clicked.push_back(index);
    if (auto field = alert.textFieldAtIndex(0)) typed = field->text();
  }
  void alertViewDidDismissWithButtonIndex(AlertView&, int index) override { dismissed.push_back(index); }

  std::vector<int> clicked;
  std::vector<int> dismissed;
  std::string typed;
};

class AlertViewTest : public DialogsTest {
 protected:
  std::shared_ptr<RecordingAlertDelegate> delegate = std::make_shared<RecordingAlertDelegate>();
};

// When present, cancel takes index 0 and the others follow from 1. Without cancel, the others
// start at 0.
struct ButtonCase {
  std::optional<std::string> cancel;
  std::vector<std::string> others;
  std::string tapped;
  int expectedIndex;
};

TEST_F(AlertViewTest, TappingAButtonReportsItsIndexOnceAndDismisses) {
  const std::vector<ButtonCase> cases = {
      {"确定", {}, "确定", 0},
      {std::nullopt, {"前往更新"}, "前往更新", 0},
      {"取消", {"立即更新"}, "取消", 0},
      {"取消", {"立即更新"}, "立即更新", 1},
      {std::nullopt, {"一", "二"}, "二", 1},
      {"取消", {"一", "二", "三"}, "取消", 0},
      {"取消", {"一", "二", "三"}, "二", 2},
      {"取消", {"一", "二", "三"}, "三", 3},
  };
  for (const auto& c : cases) {
    // The trace names the tapped title and the button count, e.g. "二 of 4".
    SCOPED_TRACE(c.tapped + " of " + std::to_string(c.others.size() + (c.cancel ? 1 : 0)));
    delegate = std::make_shared<RecordingAlertDelegate>();
    auto alert = std::make_shared<AlertView>("版本更新", "检测到新版本，请更新应用", delegate, c.cancel, c.others);
    std::vector<int> handled;
    alert->setClickedButtonHandler([&](AlertView&, int index) { handled.push_back(index); });
    alert->show();
    ASSERT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->buttonTitleAtIndex(c.expectedIndex), c.tapped);

    auto tapped = button(c.tapped);
    ASSERT_NE(tapped, nullptr);
    const Point where = frameInWindow(*tapped).center();
    EXPECT_TRUE(tester.tap(*tapped));
    // The second tap hits the same spot during the fade and must not report again.
    tester.tapAt(where);  // a second tap while it fades changes nothing
    EXPECT_EQ(delegate->clicked, std::vector<int>{c.expectedIndex});
    EXPECT_EQ(handled, std::vector<int>{c.expectedIndex});
    // Dismissal is reported only after the fade, not on the click.
    EXPECT_TRUE(delegate->dismissed.empty());

    advance(AlertView::fadeSeconds);
    EXPECT_EQ(alert->superview(), nullptr);
    EXPECT_EQ(delegate->dismissed, std::vector<int>{c.expectedIndex});
  }
}

TEST_F(AlertViewTest, TwoButtonsSitSideBySideOtherwiseStackedWithCancelLast) {
  struct Case {
    std::vector<std::string> others;
    bool sideBySide;
  };
  // Cancel with one other sit in a row. With two others, each other button spans the panel width
  // above cancel. With cancel alone, only cancel's place at the panel bottom is checked.
  for (const auto& c : std::vector<Case>{{{"确定"}, true}, {{"一", "二"}, false}, {{}, false}}) {
    SCOPED_TRACE(c.others.size());
    auto alert = std::make_shared<AlertView>("", "是否删除该数据？", delegate, "取消", c.others);
    alert->show();
    tester.settle();
    const Rect panel = frameInWindow(*alert->panel());
    EXPECT_DOUBLE_EQ(panel.midX(), window->bounds().midX());
    // The vertical centre may be off by up to one point; the horizontal centre must match exactly.
    EXPECT_NEAR(panel.midY(), window->bounds().midY(), 1);

    const Rect cancel = frameInWindow(*button("取消"));
    EXPECT_DOUBLE_EQ(cancel.maxY(), panel.maxY());
    for (const auto& title : c.others) {
      const Rect other = frameInWindow(*button(title));
      if (c.sideBySide) {
        EXPECT_DOUBLE_EQ(other.y(), cancel.y());
        EXPECT_GT(other.x(), cancel.x());
      } else {
        EXPECT_LT(other.maxY(), cancel.maxY());
        EXPECT_DOUBLE_EQ(other.width(), panel.width());
      }
    }
    // Removes the alert before the next case, which reuses the same cancel title.
    alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
  }
}

TEST_F(AlertViewTest, SecureFieldHidesTypingAndGivesTheTextToTheDelegate) {
  auto alert = std::make_shared<AlertView>("", "请输入密码", delegate, "取消", std::vector<std::string>{"确定"});
  alert->setAlertViewStyle(AlertViewStyle::secureTextInput);
  alert->show();
  auto field = alert->textFieldAtIndex(0);
  ASSERT_NE(field, nullptr);
  // The secure style has one field, so index 1 yields nothing.
  EXPECT_EQ(alert->textFieldAtIndex(1), nullptr);
  EXPECT_TRUE(field->isFirstResponder());

  tester.type("pa55word");
  EXPECT_TRUE(field->isSecureTextEntry());
  // The field shows something other than the typed characters, while text() still returns them.
  EXPECT_EQ(field->displayedText().find("pa55word"), std::string::npos);

  // The panel moves up out of the keyboard's way.
  tester.settle();
  // Once settled, the panel's bottom must be at or above the keyboard's top.
  EXPECT_LE(frameInWindow(*alert->panel()).maxY(), window->keyboardFrame().minY());

  EXPECT_TRUE(tapButton("确定"));
  EXPECT_EQ(delegate->clicked, std::vector<int>{1});
  EXPECT_EQ(delegate->typed, "pa55word");
  EXPECT_FALSE(window->isKeyboardVisible());
}

TEST_F(AlertViewTest, PhonePadFieldStartsWithItsTextAndIsPlain) {
  auto alert = std::make_shared<AlertView>("", "手机号码", delegate, "取消", std::vector<std::string>{"确定"});
  alert->setAlertViewStyle(AlertViewStyle::plainTextInput);
  auto field = alert->textFieldAtIndex(0);
  field->setKeyboardType(KeyboardType::phonePad);
  // Text set before show is kept, and typing appends to it: "138" then "00" gives "13800".
  field->setText("138");
  alert->show();
  tester.type("00");
  EXPECT_FALSE(field->isSecureTextEntry());
  EXPECT_EQ(field->displayedText(), "13800");
  EXPECT_TRUE(tapButton("确定"));
  EXPECT_EQ(delegate->typed, "13800");
}

TEST_F(AlertViewTest, DimmingLayerTakesTapsMeantForTheScreenBelow) {
  int screenTaps = 0;
  // A 375 by 100 button at the top, under the alert, counts any taps that get through.
  auto below = std::make_shared<Button>(Rect{0, 0, 375, 100});
  below->addTarget([&](Control&) { ++screenTaps; }, ControlEvent::touchUpInside);
  root->addSubview(below);

  auto alert = std::make_shared<AlertView>("", "图片上传失败", delegate, "确定");
  alert->show();
  // While the alert is shown, neither a direct tap nor a tap at that spot reaches the button.
  EXPECT_FALSE(tester.tap(*below));
  tester.tapAt({180, 50});
  EXPECT_EQ(screenTaps, 0);
  EXPECT_TRUE(alert->isVisible());
  EXPECT_TRUE(delegate->clicked.empty());

  EXPECT_TRUE(tapButton("确定"));
  advance(AlertView::fadeSeconds);
  // After the fade the dimming layer is gone and taps reach the button again.
  EXPECT_TRUE(tester.tap(*below));
  EXPECT_EQ(screenTaps, 1);
}

TEST_F(AlertViewTest, WithoutADelegateButtonsOnlyDismiss) {
  // gone's delegate is released after show, and none never had one. Both must still dismiss on
  // tap.
  auto gone = std::make_shared<AlertView>("提示", "没有好友", delegate, "确认");
  auto none = std::make_shared<AlertView>("", "图片上传失败", nullptr, "确定");
  gone->show();
  none->show();
  delegate.reset();
  EXPECT_TRUE(tapButton("确定"));
  EXPECT_TRUE(tapButton("确认"));
  advance(AlertView::fadeSeconds);
  EXPECT_EQ(gone->superview(), nullptr);
  EXPECT_EQ(none->superview(), nullptr);
}

}  // namespace
}  // namespace kit
