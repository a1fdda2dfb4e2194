/*
 * Drives a TabBarController from the ControllersTest fixture over three recording screens in a 375
 * x 667 window. It checks where the bar and the selected screen sit, selection by tap and by code,
 * a navigation stack going back to its root, badges, item colours, and how replacing the screens
 * keeps the selection. showTabs gives each screen's item a title, wraps the screens in tabs and
 * shows them, so tests can find and tap the bar's labels by their text. SelectionRecorder acts as
 * the delegate: it refuses one screen by name and logs the names of screens reported as selected.
 */
#include <optional>

#include "ControllersFixture.h"
#include "kit/gfx/Image.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarButton.h"
#include "kit/ui/TabBarItem.h"

namespace kit {
namespace {

class TabBarControllerTest : public ControllersTest {
 public:
  // gtest builds a fresh fixture for each test, so each test gets three new screens.
  std::shared_ptr<RecordingController> home = screen("home"), messages = screen("messages"), more = screen("more");

  std::shared_ptr<TabBarController> showTabs() {
    home->tabBarItem()->setTitle("幼儿园");
    messages->tabBarItem()->setTitle("消息");
    more->tabBarItem()->setTitle("更多");
    auto tabBarController = tabs({home, messages, more});
    show(tabBarController);
    return tabBarController;
  }
};

class SelectionRecorder : public TabBarControllerDelegate {
 public:
  // The downcast holds only because every screen shown under this delegate is a
  // RecordingController; it refuses just the screen named by refused.
  bool tabBarControllerShouldSelectViewController(TabBarController&, ViewController& c) override {
    return static_cast<RecordingController&>(c).name() != refused;
  }
  void tabBarControllerDidSelectViewController(TabBarController&, ViewController& c) override {
    selected.push_back(static_cast<RecordingController&>(c).name());
  }
  std::string refused;
  CallLog selected;
};

TEST_F(TabBarControllerTest, SelectedScreenFillsTheWindowAboveTheBar) {
  auto tabBarController = showTabs();
  // The bar sits along the bottom, TabBar::height tall, and the selected screen takes the rest of
  // the window.
  EXPECT_EQ(frameInWindow(*tabBarController->tabBar()), (Rect{0, 667 - TabBar::height, 375, TabBar::height}));
  EXPECT_EQ(frameInWindow(*home->view()), (Rect{0, 0, 375, 667 - TabBar::height}));
  for (const char* title : {"幼儿园", "消息", "更多"}) {
    auto label = tester.viewWithText(title);
    ASSERT_NE(label, nullptr) << title;
    EXPECT_TRUE(label->isDescendantOf(tabBarController->tabBar().get()));
  }
}

TEST_F(TabBarControllerTest, AScreenThatHidesTheBarTakesItsRoom) {
  auto tabBarController = showTabs();
  // Hiding the bar gives its height back to the screen; showing it again takes the height back.
  tabBarController->setTabBarHidden(true);
  EXPECT_TRUE(tabBarController->tabBar()->isHidden());
  EXPECT_EQ(frameInWindow(*home->view()), (Rect{0, 0, 375, 667}));
  tabBarController->setTabBarHidden(false);
  EXPECT_EQ(frameInWindow(*home->view()), (Rect{0, 0, 375, 667 - TabBar::height}));
}

// Taps ask the delegate; code selecting a tab does not.
TEST_F(TabBarControllerTest, TapsSelectThroughTheDelegate) {
  auto tabBarController = showTabs();
  auto recorder = std::make_shared<SelectionRecorder>();
  recorder->refused = "more";
  tabBarController->setDelegate(recorder);

  EXPECT_TRUE(tester.tapText("消息"));
  // The tap on the second title is allowed, so index 1 is selected, its view enters the window and
  // the first screen's view leaves.
  EXPECT_EQ(tabBarController->selectedIndex(), 1);
  EXPECT_EQ(messages->view()->window(), &tester.window());
  EXPECT_EQ(home->view()->window(), nullptr);
  EXPECT_TRUE(tester.tapText("更多"));
  // The delegate refuses "more", so the tap leaves the selection at 1.
  EXPECT_EQ(tabBarController->selectedIndex(), 1);
  tabBarController->setSelectedIndex(2);
  EXPECT_EQ(tabBarController->selectedViewController(), more);
  // Index 7 is past the three tabs and leaves the selection at 2.
  tabBarController->setSelectedIndex(7);
  EXPECT_EQ(tabBarController->selectedIndex(), 2);
  // Only the accepted tap is logged: the refused tap and both code selections are not.
  EXPECT_EQ(recorder->selected, CallLog{"messages"});
  EXPECT_TRUE(tabBarController->tabBar()->buttonAt(2)->isSelected());
  EXPECT_FALSE(tabBarController->tabBar()->buttonAt(1)->isSelected());
}

TEST_F(TabBarControllerTest, TappingTheShownTabTakesItsStackToTheRoot) {
  auto root = screen("root");
  auto navigation = stack({root});
  navigation->tabBarItem()->setTitle("成长圈");
  show(tabs({navigation, screen("other")}));
  // The push is not animated, so the stack holds root and pushed before the tap on the
  // already-shown tab.
  navigation->pushViewController(screen("pushed"), false);
  EXPECT_TRUE(tester.tapText("成长圈"));
  // Lets the pop to the root finish before the stack is read.
  finishTransitions();
  EXPECT_EQ(navigation->viewControllers(), std::vector<std::shared_ptr<ViewController>>{root});
}

TEST_F(TabBarControllerTest, BadgeShowsItsValueInARedOval) {
  auto tabBarController = showTabs();
  messages->tabBarItem()->setBadgeValue("5");
  // Settling lays out the badge before its label is found by text.
  tester.settle();
  auto badge = std::dynamic_pointer_cast<Label>(tester.viewWithText("5"));
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge, tabBarController->tabBar()->buttonAt(1)->badgeLabel());
  EXPECT_EQ(badge->backgroundColor(), Color::rgb(255, 59, 48));
  // A corner radius of half the height rounds the ends, and width at least height keeps it an oval
  // rather than a thin bar.
  EXPECT_DOUBLE_EQ(badge->cornerRadius(), badge->frame().height() / 2);
  EXPECT_GE(badge->frame().width(), badge->frame().height());
  Rect button = frameInWindow(*tabBarController->tabBar()->buttonAt(1));
  // The badge lies in the right half of its button, within the button's right edge.
  EXPECT_GT(frameInWindow(*badge).x(), button.midX());
  EXPECT_LT(frameInWindow(*badge).maxX(), button.maxX());

  // No value and an empty string must both clear the badge; each pass first sets "5" so the
  // clearing starts from a shown badge.
  for (const auto& cleared : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    messages->tabBarItem()->setBadgeValue("5");
    messages->tabBarItem()->setBadgeValue(cleared);
    EXPECT_EQ(tester.viewWithText("5"), nullptr);
    // The same label object is kept and is checked to be no longer shown.
    EXPECT_FALSE(isShown(*badge));
  }
}

// One expected look: how the item's red image and its title are drawn for a rendering mode and
// selection state.
struct LookCase {
  const char* name;
  ImageRenderingMode mode;
  bool selected;
  Color imageColor;  // what the item's red image is drawn as
  Color titleColor;
};

// Original images are drawn as they are; others take the tint or the grey. Title colours come
// from the item's attributes per state, or from the same tint and grey.
TEST_F(TabBarControllerTest, ItemImagesAndTitlesFollowRenderingAndState) {
  constexpr Color red = Color::rgb(255, 0, 0), tint = Color::rgb(78, 157, 254);
  const LookCase cases[] = {
      {"original, selected", ImageRenderingMode::alwaysOriginal, true, red, tint},
      {"original, normal", ImageRenderingMode::alwaysOriginal, false, red, Color::darkGrayColor()},
      {"tinted, selected", ImageRenderingMode::automatic, true, tint, tint},
      {"tinted, normal", ImageRenderingMode::automatic, false, TabBar::unselectedItemColor, Color::darkGrayColor()},
  };
  for (const auto& look : cases) {
    SCOPED_TRACE(look.name);
    // A fresh 24 x 24 red image per case, so one case cannot leave changes in the next.
    auto image = Image::filled(red, {24, 24}, 2);
    auto item = std::make_shared<TabBarItem>("成长圈", image, image);
    item->setImageRenderingMode(look.mode);
    // Only the title colour is given per state; the first attribute is left unset.
    item->setTitleTextAttributes({std::nullopt, Color::darkGrayColor()}, ControlState::normal);
    item->setTitleTextAttributes({std::nullopt, tint}, ControlState::selected);
    auto tabBar = std::make_shared<TabBar>();
    tabBar->setTintColor(tint);
    tabBar->setItems({item});
    if (look.selected) tabBar->setSelectedItem(item);
    auto button = tabBar->buttonAt(0);
    const auto& shown = button->imageView()->image();
    ASSERT_NE(shown, nullptr);
    // In original mode the button must show the very same Image object, not a tinted copy.
    if (look.mode == ImageRenderingMode::alwaysOriginal) {
      EXPECT_EQ(shown, image);
    }
    // Reads a pixel well inside the 24-point image and compares colour channels only, leaving
    // alpha out.
    Color pixel = shown->pixel(10, 10);
    EXPECT_EQ(pixel.red, look.imageColor.red);
    EXPECT_EQ(pixel.green, look.imageColor.green);
    EXPECT_EQ(pixel.blue, look.imageColor.blue);
    EXPECT_EQ(button->titleLabel()->textColor(), look.titleColor);
  }
}

// One replacement: the index selected before, the screens given next by index into x, y, z, and
// the index expected after.
struct ReplaceCase {
  const char* name;
  int selectedBefore;
  std::vector<std::size_t> next;  // indices into the screens
  int selectedAfter;
};

TEST_F(TabBarControllerTest, NewTabsKeepTheSelectionWhereTheyCan) {
  // Traces with x, y, z at 0, 1, 2: y moves from 1 to stay at 1 in {z, y}; y at 1 goes to 0 in {y,
  // x}; y is gone from {z, x} but index 1 remains; z at 2 is gone and index 2 no longer exists, so
  // selection falls to 0.
  const ReplaceCase cases[] = {
      {"selected screen moved", 1, {2, 1}, 1},
      {"selected screen kept at another index", 1, {1, 0}, 0},
      {"selected screen gone, index still there", 1, {2, 0}, 1},
      {"selected screen and index gone", 2, {0, 1}, 0},
  };
  for (const auto& replace : cases) {
    SCOPED_TRACE(replace.name);
    // New screens for each case, so no earlier selection carries over.
    const std::vector<std::shared_ptr<ViewController>> screens{screen("x"), screen("y"), screen("z")};
    auto tabBarController = tabs(screens);
    tabBarController->setSelectedIndex(replace.selectedBefore);
    std::vector<std::shared_ptr<ViewController>> next;
    for (auto i : replace.next) next.push_back(screens[i]);
    tabBarController->setViewControllers(next);
    EXPECT_EQ(tabBarController->selectedIndex(), replace.selectedAfter);
    EXPECT_EQ(tabBarController->tabBar()->items().size(), next.size());
    // The bar's selected item must follow the selected screen after the swap.
    EXPECT_EQ(tabBarController->tabBar()->selectedItem(), tabBarController->selectedViewController()->tabBarItem());
  }
}

}  // namespace
}  // namespace kit
