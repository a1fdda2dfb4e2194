/*
 * Checks the shared screen base class through the FrameTest helpers. It covers the bar's colours
 * and opacity after a push, the status bar style, tab bar visibility on pushed screens and on tab
 * roots, a hidden bar coming back, and observers being removed when a screen is released. Tests
 * build screens with screen() and tabRoot(), show a stack or the four-tab controller as the window
 * root, and run the manual clock through transitions before asserting. Several tests sample the
 * host's drawn frame to confirm what is actually painted.
 */
#include <functional>
#include <memory>

#include "FrameTest.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Canvas.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/TabBar.h"
#include "widgets/Alpha.h"

namespace app_test {
namespace {

// The expected tint and title colour, and the background of a pushed screen.
constexpr kit::Color white = kit::Color::whiteColor();

// Each test gets a home-tab root already wrapped in a tab stack; nothing is on screen until a test
// calls show.
class BaseViewControllerTest : public FrameTest {
 public:
  std::shared_ptr<TabRootScreen> root = tabRoot("幼儿园");
  std::shared_ptr<PmrNaviViewController> navigation = tab(root);
};

// Also after a screen below made the bar see-through, as the home tab does over its photo.
TEST_F(BaseViewControllerTest, ScreensAreWhiteUnderTheBrandColouredOpaqueBar) {
  show(navigation);
  const auto& bar = navigation->navigationBar();
  bar->setTranslucent(true);
  // Makes the bar fully transparent in the brand colour, a state the pushed screen must undo.
  Alpha::setBackGroundAlphaColor(*bar, BaseViewController::brandColor.withAlpha(0));
  auto pushed = screen("详情");
  navigation->pushViewController(pushed, true);
  finishTransitions();

  EXPECT_FALSE(bar->isTranslucent());
  EXPECT_EQ(bar->barTintColor(), BaseViewController::brandColor);
  EXPECT_EQ(bar->tintColor(), white);
  auto title = std::dynamic_pointer_cast<kit::Label>(tester.viewWithText("详情"));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isDescendantOf(bar.get()));
  EXPECT_EQ(title->textColor(), white);
  EXPECT_EQ(title->font(), kit::Font::system(17));
  // The pushed view starts below the bar, at y equal to the bar height, and is 375 wide and 667
  // minus 64 tall.
  EXPECT_EQ(frameInWindow(*pushed->view()), (kit::Rect{0, kit::NavigationBar::height, 375, 667 - 64}));
  EXPECT_EQ(pushed->preferredStatusBarStyle(), kit::StatusBarStyle::lightContent);
  EXPECT_EQ(navigation->preferredStatusBarStyle(), kit::StatusBarStyle::lightContent);

  kit::Canvas& frame = tester.host().drawFrame();
  // The pixel at y 40 lies in the bar, and the pixel at y 300 lies in the screen's content.
  EXPECT_EQ(frame.colorAt({10, 40}), BaseViewController::brandColor);
  EXPECT_EQ(frame.colorAt({10, 300}), white);
}

// make builds the screen to push; tabBarShows says whether the tab bar stays visible while that
// screen is on top.
struct PushedCase {
  const char* name;
  std::function<std::shared_ptr<BaseViewController>()> make;
  bool tabBarShows;
};

// First switches through all four tabs, checking that each root shows the tab bar and has no back
// button. It then pushes each case onto the selected stack and pops it again.
TEST_F(BaseViewControllerTest, TabBarHidesOnPushedScreensButNotOnTheFourTabRoots) {
  const char* titles[] = {"幼儿园", "消息", "成长圈", "更多"};
  auto tabs = showTabs();
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(titles[index]);
    tabs->setSelectedIndex(index);
    tester.settle();
    EXPECT_TRUE(kit::isShown(*tabs->tabBar()));
    auto stack = std::static_pointer_cast<PmrNaviViewController>(tabs->selectedViewController());
    EXPECT_EQ(stack->topViewController()->title(), titles[index]);
    EXPECT_EQ(backButton(*stack), nullptr);
  }

  const PushedCase cases[] = {
      {"a screen", [] { return screen("详情"); }, false},
      // The router pushes a fresh growth feed for a growth system message.
      {"the growth feed", [] { return tabRoot("成长圈"); }, true},
      {"the home tab's root", [] { return tabRoot("幼儿园"); }, true},
      {"the message tab's root", [] { return tabRoot("消息"); }, true},
      {"the more tab's root", [] { return tabRoot("更多"); }, true},
  };
  // The loop above ended on index 3, so every case is pushed onto the more tab's stack.
  auto stack = std::static_pointer_cast<PmrNaviViewController>(tabs->selectedViewController());
  for (const auto& pushed : cases) {
    SCOPED_TRACE(pushed.name);
    stack->pushViewController(pushed.make(), true);
    finishTransitions();
    EXPECT_EQ(kit::isShown(*tabs->tabBar()), pushed.tabBarShows);
    // With the tab bar showing, the stack's view is TabBar::height shorter than the window;
    // otherwise it is the full 667.
    EXPECT_EQ(frameInWindow(*stack->view()).height(), pushed.tabBarShows ? 667 - kit::TabBar::height : 667);
    stack->popViewController(true);
    finishTransitions();
    EXPECT_TRUE(kit::isShown(*tabs->tabBar()));
  }
}

// Even after something sets hidesBottomBarWhenPushed on a tab root, pushing over that root leaves
// the flag false.
TEST_F(BaseViewControllerTest, TabRootKeepsTheTabBarWhateverSetItMeanwhile) {
  show(navigation);
  root->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(screen("设置"), true);
  EXPECT_FALSE(root->hidesBottomBarWhenPushed());
}

// The bar is hidden without animation before a push and again before a pop. Each time it is
// expected back at once, before the transition ends, for the incoming screen and for the screen a
// pop shows again.
TEST_F(BaseViewControllerTest, HiddenNavigationBarComesBackWhenTheScreenOrTheNextIsShown) {
  show(navigation);
  navigation->pushViewController(screen("一"), false);
  navigation->setNavigationBarHidden(true, false);
  navigation->pushViewController(screen("二"), true);
  EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the next screen";
  finishTransitions();

  navigation->setNavigationBarHidden(true, false);
  navigation->popViewController(true);
  EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the screen itself, shown again";
  finishTransitions();
  // After the pop, the bar area is painted in the brand colour again.
  EXPECT_EQ(tester.host().drawFrame().colorAt({10, 40}), BaseViewController::brandColor);
}

// Observes through its whole life and never removes itself.
class ObservingScreen : public BaseViewController {
 public:
  // Shares the counter with the test so notifications can still be counted after the screen is
  // freed.
  explicit ObservingScreen(std::shared_ptr<int> heard) : heard_(std::move(heard)) {}

  void viewDidLoad() override {
    BaseViewController::viewDidLoad();
    // Registers in viewDidLoad, so a count of 1 after the first post shows that the non-animated
    // push loaded the view.
    kit::NotificationCenter::defaultCenter().addObserver(this, "NotiPushRed",
                                                         [this](const kit::Notification&) { ++*heard_; });
  }

 private:
  std::shared_ptr<int> heard_;
};

// Once the inner scope ends, only the stack holds the screen. After the pop the weak pointer must
// expire, a second post must not reach the handler, and the centre's observer count must return to
// its earlier value.
TEST_F(BaseViewControllerTest, ObserversGoWithTheScreen) {
  auto& center = kit::NotificationCenter::defaultCenter();
  show(navigation);
  const auto observersBefore = center.observerCount();
  auto heard = std::make_shared<int>(0);
  std::weak_ptr<kit::ViewController> released;
  {
    auto observing = std::make_shared<ObservingScreen>(heard);
    released = observing;
    navigation->pushViewController(observing, false);
  }
  center.post("NotiPushRed");
  EXPECT_EQ(*heard, 1);

  navigation->popViewController(false);
  finishTransitions();
  ASSERT_TRUE(released.expired());
  center.post("NotiPushRed");
  EXPECT_EQ(*heard, 1);
  EXPECT_EQ(center.observerCount(), observersBefore);
}

}  // namespace
}  // namespace app_test
