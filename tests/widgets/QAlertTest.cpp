/*
 * Checks how the action sheet sizes itself and behaves on screen. The pure QAlertMetrics cases fix
 * the row, title, footer and list heights and when the list scrolls. The screen tests drive the
 * static showActionSheetWithTitle entry point and look the sheet up in the window afterwards. The
 * QAlertTest fixture's show() presents a sheet, lets its slide finish and records every reported
 * index in clicked. The tests then tap rows, the cancel caption or the dimmed area, and check the
 * callback, the completed hook and removal from the window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WidgetsTest.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "widgets/QAlert.h"
#include "widgets/QAlertMetrics.h"

namespace widgets_test {
namespace {

// Seconds advanced after showing or dismissing a sheet, enough for the slide animation to have
// finished.
constexpr double kSlide = 0.5;

// Widths of 321 and 375 give 48-point rows and 320 gives 44. The footer is a row plus 10, and a
// title adds one row. At most eight rows show before the list scrolls. For example, 12 items at
// 320 give 8 × 44 + 54 = 406, and the list scrolls.
TEST(QAlertMetricsTest, HeightsFollowTheScreenWidthItemsAndTitle) {
  struct Case {
    double width;
    std::size_t items;
    bool title;
    double rowHeight;
    double listHeight;
    bool scrolls;
  };
  const std::vector<Case> cases = {
      {375, 3, false, 48, 3 * 48 + 58, false}, {320, 12, false, 44, 8 * 44 + 54, true},
      {375, 3, true, 48, 4 * 48 + 58, false},  {320, 1, true, 44, 2 * 44 + 54, false},
      {375, 8, false, 48, 8 * 48 + 58, false}, {375, 9, false, 48, 8 * 48 + 58, true},
      {321, 0, false, 48, 58, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items at " + std::to_string(int(c.width)));
    const QAlertMetrics metrics = QAlertMetrics::make(c.width, c.items, c.title);
    EXPECT_EQ(metrics.rowHeight, c.rowHeight);
    EXPECT_EQ(metrics.titleHeight, c.title ? c.rowHeight : 0);
    // The footer is always one row height plus 10, so 58 at 48-point rows and 54 at 44-point rows.
    EXPECT_EQ(metrics.footerHeight, c.rowHeight + 10);
    EXPECT_EQ(metrics.listHeight, c.listHeight);
    EXPECT_EQ(metrics.scrolls, c.scrolls);
  }
}

// Distinct captions with an index suffix, so tapping by text finds exactly one row.
std::vector<std::string> items(int count) {
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back("选项" + std::to_string(i));
  return texts;
}

// The sheet rests at the bottom of the screen with the list's height, scrolling only with more
// than eight items.
TEST(QAlertSheetTest, RisesFromTheBottomToTheListHeight) {
  struct Case {
    kit::Size screen;
    int items;
    double listHeight;
    bool scrolls;
  };
  for (const Case& c : {Case{{375, 667}, 3, 202, false}, Case{{320, 568}, 12, 406, true}}) {
    SCOPED_TRACE(c.items);
    Screen screen(c.screen);
    // Row 0 is a warning row, and the callback ignores the chosen index because only placement is
    // checked.
    QAlert::showActionSheetWithTitle(std::nullopt, std::nullopt, items(c.items), {0}, [](int) {});
    const auto alert = screen.tester.find<QAlert>();
    ASSERT_NE(alert, nullptr);
    // The sheet covers the whole window, so taps above the list still land on it.
    EXPECT_EQ(alert->frame(), screen.window->bounds());
    // For 3 items on a 375 × 667 screen, the list ends up at 667 − 202 = 465.
    EXPECT_EQ(alert->mainView()->frame().y(), c.screen.height - c.listHeight);  // the model moves at once
    screen.advance(kSlide);
    EXPECT_EQ(alert->alpha(), 1);
    EXPECT_EQ(alert->mainView()->frame(), (kit::Rect{0, c.screen.height - c.listHeight, c.screen.width, c.listHeight}));
    EXPECT_EQ(alert->tableView()->frame(), (kit::Rect{0, 0, c.screen.width, c.listHeight}));
    EXPECT_EQ(alert->tableView()->isScrollEnabled(), c.scrolls);
    // Neither case lets the list bounce, including the scrolling one.
    EXPECT_FALSE(alert->tableView()->bounces());
  }
}

class QAlertTest : public WidgetsTest {
 protected:
  // Presents a sheet, waits out the slide and returns the only QAlert in the window, or null if
  // none appeared.
  std::shared_ptr<QAlert> show(std::optional<std::string> title, std::optional<std::string> cancel,
                               std::vector<std::string> texts, std::vector<int> warnings) {
    QAlert::showActionSheetWithTitle(std::move(title), std::move(cancel), std::move(texts), std::move(warnings),
                                     [this](int index) { clicked.push_back(index); });
    screen.advance(kSlide);
    return screen.tester.find<QAlert>();
  }

  std::vector<int> clicked;
};

// The tap reports index 1 for the second text at once, before the sheet has slid away. After one
// more slide the sheet is off the window.
TEST_F(QAlertTest, ChoosingARowReportsItsIndexThenTheSheetLeaves) {
  auto alert = show(std::nullopt, std::nullopt, {"删除", "举报"}, {0});
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(screen.tester.tapText("举报"));
  EXPECT_EQ(clicked, std::vector<int>{1});
  screen.advance(kSlide);
  EXPECT_EQ(alert->superview(), nullptr);
  EXPECT_EQ(screen.tester.find<QAlert>(), nullptr);
}

// Without a cancel caption the sheet shows the default one. A custom caption replaces it. A tap
// high in the window, away from the list at the bottom, closes the sheet as cancel does. No case
// reaches the row callback.
TEST_F(QAlertTest, CancelAndTapsOutsideCloseWithoutChoosing) {
  struct Case {
    std::optional<std::string> cancel;
    std::string caption;
    bool tapOutside;
  };
  for (const Case& c :
       {Case{std::nullopt, "取消", false}, Case{"关闭", "关闭", false}, Case{std::nullopt, "取消", true}}) {
    SCOPED_TRACE(c.caption + (c.tapOutside ? " outside" : ""));
    // Each case opens a fresh sheet with one row. clicked is shared by all three cases and must
    // stay empty after each.
    auto alert = show(std::nullopt, c.cancel, {"清空聊天记录"}, {0});
    ASSERT_NE(screen.tester.viewWithText(c.caption), nullptr);
    if (c.tapOutside) {
      screen.tester.tapAt({187, 100});
    } else {
      EXPECT_TRUE(screen.tester.tapText(c.caption));
    }
    screen.advance(kSlide);
    EXPECT_EQ(alert->superview(), nullptr);
    EXPECT_TRUE(clicked.empty());
  }
}

TEST_F(QAlertTest, OnlyWarningRowsAreRedAndATitleAddsARow) {
  auto alert = show("确定要删除吗？", std::nullopt, {"删除", "保留", "稍后"}, {0});
  ASSERT_NE(alert, nullptr);
  // Three items plus the title row give 4 × 48 + 58 = 250.
  EXPECT_EQ(alert->tableView()->frame().height(), 4 * 48 + 58);
  ASSERT_NE(screen.tester.viewWithText("确定要删除吗？"), nullptr);
  for (const auto& [text, color] :
       {std::pair{"删除", kit::Color::redColor()}, std::pair{"保留", kit::Color::blackColor()},
        std::pair{"稍后", kit::Color::blackColor()}}) {
    // A null cast means the view showing the text is not a Label.
    auto label = std::dynamic_pointer_cast<kit::Label>(screen.tester.viewWithText(text));
    ASSERT_NE(label, nullptr) << text;
    EXPECT_EQ(label->textColor(), color) << text;
  }
}

// completed runs on the cancel tap itself, while the sheet is still attached and sliding out.
TEST_F(QAlertTest, CompletedRunsWhenHidingStarts) {
  auto alert = show(std::nullopt, std::nullopt, {"删除"}, {0});
  int completions = 0;
  alert->completed = [&] { ++completions; };
  EXPECT_TRUE(screen.tester.tapText("取消"));
  EXPECT_EQ(completions, 1);
  EXPECT_NE(alert->superview(), nullptr);  // still sliding out
}

// This overload takes no warning rows. Each sheet keeps its own callback, and closing the later
// one leaves the earlier one tappable.
TEST_F(QAlertTest, TwoSheetsAreIndependent) {
  std::vector<std::string> order;
  QAlert::showActionSheetWithTitle(std::nullopt, std::nullopt, {"一"}, [&](int) { order.push_back("first"); });
  QAlert::showActionSheetWithTitle(std::nullopt, std::nullopt, {"二"}, [&](int) { order.push_back("second"); });
  screen.advance(kSlide);
  EXPECT_EQ(kit::findViews<QAlert>(*screen.window).size(), 2u);
  EXPECT_TRUE(screen.tester.tapText("二"));
  screen.advance(kSlide);
  EXPECT_TRUE(screen.tester.tapText("一"));
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

}  // namespace
}  // namespace widgets_test
