/*
 * Checks where the edit menu places its bar over a target rect in a 375 by 667 root, and how it
 * goes away: an item tap dismisses it and runs that item's action, a tap elsewhere dismisses it
 * and runs none, and showing a second menu leaves one in the window. The first item writes to the
 * general pasteboard and the second records into chosen, so each test can tell which action ran.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/testing/UiTester.h"
#include "kit/ui/Button.h"
#include "kit/ui/EditMenu.h"
#include "kit/ui/Pasteboard.h"

namespace kit {
namespace {

class EditMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<View>(Rect{0, 0, 375, 667});
    bubble = std::make_shared<View>(Rect{100, 300, 150, 40});
    root->addSubview(bubble);
    ui.show(root);
  }

  std::shared_ptr<EditMenu> showMenu(Rect target) {
    return EditMenu::show({{"复制", [this] { Pasteboard::general().setString("copied text"); }},
                           {"删除", [this] { chosen.push_back("delete"); }}},
                          target, *root);
  }

  UiTester ui;
  std::shared_ptr<View> root;
  std::shared_ptr<View> bubble;
  std::vector<std::string> chosen;
};

TEST_F(EditMenuTest, AnItemDismissesTheMenuAndRunsItsAction) {
  Pasteboard::general().clear();
  auto menu = showMenu(bubble->frame());
  EXPECT_TRUE(menu->pointsDown());
  // The bubble's top edge is at 300 and its middle at 100 + 150/2 = 175, so a menu pointing down
  // ends its arrow on the bubble's top, centred over it.
  EXPECT_DOUBLE_EQ(menu->barFrame().maxY() + EditMenu::arrowHeight, 300);
  EXPECT_DOUBLE_EQ(menu->barFrame().midX(), 175);
  ASSERT_TRUE(ui.tapText("复制"));
  EXPECT_EQ(Pasteboard::general().string(), "copied text");
  EXPECT_EQ(EditMenu::shownIn(ui.window()), nullptr);
}

TEST_F(EditMenuTest, ATapElsewhereOnlyDismissesAndOneMenuShowsAtATime) {
  showMenu(bubble->frame());
  auto second = showMenu({0, 10, 60, 30});
  EXPECT_FALSE(second->pointsDown()) << "no room above: below the target";
  // A target 10 points from the top leaves no room above, and its middle at x 30 would push a
  // centred bar past the left edge, so the bar is held 8 points in.
  EXPECT_DOUBLE_EQ(second->barFrame().minX(), 8) << "kept on screen";
  int menus = 0;
  for (const auto& view : ui.window().subviews()) menus += std::dynamic_pointer_cast<EditMenu>(view) != nullptr;
  EXPECT_EQ(menus, 1);
  ui.tapAt({300, 600});
  EXPECT_EQ(EditMenu::shownIn(ui.window()), nullptr);
  EXPECT_TRUE(chosen.empty());
}

}  // namespace
}  // namespace kit
