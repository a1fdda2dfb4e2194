/*
 * Tests the pop-up menu in two layers. PMRMenuPlacement::place is a pure function of screen size,
 * content size and target rect; it picks an arrow side and a frame kept inside the screen margin.
 * PMRMenu then shows one shared menu at a time, which grows for animationSeconds with its rows
 * hidden. A row tap, a tap outside or an orientation change closes it over another animation, and
 * one-shot style settings are taken by the next show. The fixture's destructor dismisses and
 * resets the shared menu so no state passes to the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetsTest.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Application.h"
#include "kit/ui/Label.h"
#include "widgets/PMRMenu.h"
#include "widgets/PMRMenuBackground.h"
#include "widgets/PMRMenuOverlay.h"
#include "widgets/PMRMenuPlacement.h"

namespace widgets_test {
namespace {

using Direction = PMRMenuArrowDirection;
constexpr kit::Size kScreen{375, 667};
constexpr kit::Size kContent{120, 130};
constexpr double kGrow = PMRMenuView::animationSeconds;

// The first side with room wins: below, above, right, left, else centred without an arrow.
TEST(PMRMenuPlacementTest, PicksTheFirstSideWithRoomAndStaysOnScreen) {
  struct Case {
    const char* name;
    kit::Rect target;
    Direction direction;
    kit::Rect frame;
    double arrowPosition;
  };
  // The arrow adds 9 points on its side: 139 high for up or down, 129 wide for left or right. Top
  // right: x = 375 - 5 - 120 = 250, and the tip is at 331 + 22 = 353, so arrowPosition is 353 -
  // 250 = 103. Near the bottom there is no room below, so y = 600 - 139 = 461. A full-height
  // target leaves only the sides, and the menu is centred at 333.5 - 65 = 268.5.
  const std::vector<Case> cases = {
      {"top right corner, zero height", {331, 20, 44, 0}, Direction::up, {250, 20, 120, 139}, 103},
      {"top left corner", {0, 20, 10, 10}, Direction::up, {5, 30, 120, 139}, 0},
      {"near the bottom", {100, 600, 50, 40}, Direction::down, {65, 461, 120, 139}, 60},
      {"left edge, full height", {0, 0, 40, 667}, Direction::left, {40, 268.5, 129, 130}, 65},
      {"right edge, full height", {335, 0, 40, 667}, Direction::right, {206, 268.5, 129, 130}, 65},
      {"the whole screen", {0, 0, 375, 667}, Direction::none, {127.5, 268.5, 120, 130}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto placement = PMRMenuPlacement::place(kScreen, kContent, c.target);
    EXPECT_EQ(placement.arrowDirection, c.direction);
    EXPECT_EQ(placement.frame, c.frame);
    EXPECT_EQ(placement.arrowPosition, c.arrowPosition);
  }
}

TEST(PMRMenuPlacementTest, TheArrowTipTouchesTheTarget) {
  const auto below = PMRMenuPlacement::place(kScreen, kContent, {331, 20, 44, 0});
  // The tip is the target's bottom centre when the menu is below, its right-edge midpoint when the
  // menu is beside it, and the frame's centre when there is no arrow.
  EXPECT_EQ(below.arrowPoint(below.frame), (kit::Point{353, 20}));
  const auto right = PMRMenuPlacement::place(kScreen, kContent, {0, 0, 40, 667});
  EXPECT_EQ(right.arrowPoint(right.frame), (kit::Point{40, 333.5}));
  const auto centred = PMRMenuPlacement::place(kScreen, kContent, {0, 0, 375, 667});
  EXPECT_EQ(centred.arrowPoint(centred.frame), (kit::Point{187.5, 333.5}));
}

class PMRMenuTest : public WidgetsTest {
 protected:
  ~PMRMenuTest() override {
    PMRMenu::dismissMenu();
    PMRMenu::reset();
  }

  static std::vector<std::shared_ptr<PMRMenuItem>> rows() {
    return {PMRMenuItem::menuItem(" 我要请假", nullptr, 0, {}), PMRMenuItem::menuItem(" 代接报备", nullptr, 1, {}),
            PMRMenuItem::menuItem(" 刷卡记录", nullptr, 2, {})};
  }

  // The same target as the first placement case, so the arrow points up at (353, 20).
  std::shared_ptr<PMRMenuView> showFromTopRight(PMRMenuView::SelectedItem selected = {}) {
    PMRMenu::showMenuInView(screen.root, {screen.root->bounds().width() - 44, 20, 44, 0}, rows(), std::move(selected));
    return PMRMenu::sharedMenu().menuView();
  }

  // The row's button covers its label.
  ::testing::AssertionResult tapRow(PMRMenuView& menu, std::size_t row) {
    const auto buttons = kit::findViews<kit::Button>(*menu.contentView());
    if (row >= buttons.size()) return ::testing::AssertionFailure() << "no row " << row;
    return screen.tester.tap(*buttons[row]);
  }
};

TEST_F(PMRMenuTest, GrowsOutOfTheArrowTipThenShowsItsRows) {
  const auto menu = showFromTopRight();
  ASSERT_TRUE(menu);
  // The rows stay hidden until the growth animation has run.
  EXPECT_TRUE(menu->contentView()->isHidden());
  screen.advance(kGrow);
  EXPECT_FALSE(menu->contentView()->isHidden());
  EXPECT_EQ(menu->arrowDirection(), Direction::up);
  EXPECT_EQ(menu->frame().maxX(), 375 - PMRMenuPlacement::margin);
  EXPECT_EQ(menu->arrowPoint(), (kit::Point{353, 20}));
  // No icons: every label starts 16 points into its row.
  const auto label = screen.tester.viewWithText(" 我要请假");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->frame().x(), 16);
  screen.tester.writeScreenshotNamed("widgets-menu");
}

TEST_F(PMRMenuTest, ChoosingARowClosesTheMenuAndReportsTheRow) {
  long chosen = -1;
  std::string title;
  const auto menu = showFromTopRight([&](long index, PMRMenuItem& item) {
    chosen = index;
    title = item.title;
  });
  screen.advance(kGrow);
  ASSERT_TRUE(tapRow(*menu, 1));
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(title, " 代接报备");
  // A second animation period lets the close finish before the checks; the overlay goes with the
  // menu.
  screen.advance(kGrow);
  EXPECT_FALSE(menu->superview());
  EXPECT_FALSE(kit::findView<PMRMenuOverlay>(*screen.root));
}

TEST_F(PMRMenuTest, ARowWithoutSelectionBlockOnlyCloses) {
  const auto menu = showFromTopRight();
  screen.advance(kGrow);
  ASSERT_TRUE(tapRow(*menu, 2));
  screen.advance(kGrow);
  EXPECT_FALSE(menu->superview());
}

TEST_F(PMRMenuTest, ATapOutsideOrATurnOfTheScreenClosesWithoutChoosing) {
  for (const bool turn : {false, true}) {
    SCOPED_TRACE(turn ? "orientation change" : "tap outside");
    bool chosen = false;
    const auto menu = showFromTopRight([&](long, PMRMenuItem&) { chosen = true; });
    screen.advance(kGrow);
    if (turn) {
      kit::NotificationCenter::defaultCenter().post(kit::ApplicationWillChangeStatusBarOrientationNotification);
    } else {
      screen.tester.tapAt({100, 500});
    }
    screen.advance(kGrow);
    EXPECT_FALSE(menu->superview());
    EXPECT_FALSE(chosen);
  }
}

TEST_F(PMRMenuTest, ASecondMenuReplacesTheFirstAtOnce) {
  const auto first = showFromTopRight();
  screen.advance(kGrow);
  const auto second = showFromTopRight();
  // The first menu is replaced without waiting for an animation, leaving one overlay.
  EXPECT_FALSE(first->superview());
  EXPECT_TRUE(second->superview());
  EXPECT_EQ(kit::findViews<PMRMenuOverlay>(*screen.root).size(), 1u);
}

// A setting applies to the next menu only, and stays with it while it grows and redraws.
TEST_F(PMRMenuTest, SettingsGoWithTheNextMenuOnly) {
  const kit::Color red = kit::Color::rgb(200, 30, 30);
  PMRMenu::setTintColor(red);
  PMRMenu::setBackgrounColorEffect(1);
  const auto tinted = showFromTopRight();
  // The show consumed the setting, so the shared value is back to the default style's.
  EXPECT_EQ(PMRMenu::tintColor(), PMRMenuStyle().tintColor);
  screen.advance(kGrow / 2);
  EXPECT_EQ(tinted->style().tintColor, red);
  // Effect 1 makes the end colour differ from the start; without it they match, as checked below.
  EXPECT_EQ(PMRMenuBackground::endColor(tinted->style()), kit::Color::rgb(149, 0, 0));
  PMRMenu::dismissMenu();

  const auto plain = showFromTopRight();
  EXPECT_EQ(plain->style().tintColor, PMRMenuStyle().tintColor);
  EXPECT_EQ(PMRMenuBackground::endColor(plain->style()), PMRMenuBackground::startColor(plain->style()));
}

TEST(PMRMenuItemTest, OnlySelectableItemsAreEnabledAndActionsReachTheirItem) {
  long tagSeen = -1;
  const auto withAction = PMRMenuItem::menuItem("a", nullptr, [&](PMRMenuItem& item) { tagSeen = item.tag; });
  withAction->tag = 7;
  withAction->performAction();
  EXPECT_EQ(tagSeen, 7);
  EXPECT_TRUE(withAction->enabled());
  // An empty action leaves the item disabled, and a title is never enabled, while the tag form is
  // enabled even with an empty selection block.
  EXPECT_FALSE(PMRMenuItem::menuItem("b", nullptr, PMRMenuItem::Action())->enabled());
  EXPECT_FALSE(PMRMenuItem::menuTitle("c", nullptr)->enabled());
  EXPECT_TRUE(PMRMenuItem::menuItem("d", nullptr, 3, {})->enabled());
  EXPECT_NE(PMRMenuItem::menuItem("e", nullptr, 3, {})->description().find("\ttag: 3,\n"), std::string::npos);
}

}  // namespace
}  // namespace widgets_test
