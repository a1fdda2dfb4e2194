/*
 * Checks the shell's tab structure: four navigation stacks in a fixed order, each holding its root
 * screen with its title, images and no back button. It also checks that the roots are marked as
 * tab roots and that posting TabBarViewNotification with an index selects that tab. The last test
 * releases the shell and checks that neither router posts nor messages reach it afterwards.
 */
#include <gtest/gtest.h>

#include "account/MoreViewController.h"
#include "app/frame/PmrNaviViewController.h"
#include "chat/conversations/MsgListVC.h"
#include "core/helpers/PmrNotifications.h"
#include "feeds/grow/GrowViewController.h"
#include "home/tab/HomeViewController.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarItem.h"
#include "tests/app/tabshell/TabShellTest.h"

namespace tabshell_test {
namespace {

using TabShellTabsTest = TabShellTest;

TEST_F(TabShellTabsTest, FourStacksInOrderWithTheirRootsAndNoBackButtons) {
  showShell();

  // The expected order: home, message, grow, more, matching the titles below.
  const std::vector<std::shared_ptr<kit::ViewController>> roots{shell->homeVC(), shell->messageVC(), shell->growVC(),
                                                                shell->moreVC()};
  const std::vector<std::string> titles{"幼儿园", "消息", "成长圈", "更多"};
  const auto& stacks = shell->viewControllers();
  ASSERT_EQ(stacks.size(), 4u);
  for (std::size_t index = 0; index < stacks.size(); ++index) {
    SCOPED_TRACE(titles[index]);
    const auto stack = std::dynamic_pointer_cast<PmrNaviViewController>(stacks[index]);
    ASSERT_TRUE(stack);
    ASSERT_TRUE(roots[index]);
    EXPECT_EQ(stack->topViewController(), roots[index]);
    EXPECT_EQ(roots[index]->title(), titles[index]);
    EXPECT_EQ(stack->tabBarItem()->title(), titles[index]);
    EXPECT_TRUE(stack->tabBarItem()->image());
    EXPECT_TRUE(stack->tabBarItem()->selectedImage());
    // A root is the bottom of its stack, so it shows no left button.
    EXPECT_FALSE(roots[index]->navigationItem()->leftBarButtonItem());
  }
  // The first tab is selected at start.
  EXPECT_EQ(shell->selectedIndex(), 0);
}

// The shell marks its four roots, so they keep the tab bar as pushed screens do not.
TEST_F(TabShellTabsTest, TheFourRootsKeepTheTabBar) {
  showShell();
  const std::vector<std::shared_ptr<BaseViewController>> roots{shell->homeVC(), shell->messageVC(), shell->growVC(),
                                                               shell->moreVC()};
  for (const auto& root : roots) {
    SCOPED_TRACE(root->title());
    EXPECT_TRUE(root->isTabRoot());
    EXPECT_FALSE(root->hidesBottomBarWhenPushed());
  }
}

TEST_F(TabShellTabsTest, TheRouterSelectsATabByItsIndex) {
  showShell();

  // The post carries the tab index as its payload.
  kit::NotificationCenter::defaultCenter().post(TabBarViewNotification, 2);
  EXPECT_EQ(shell->selectedIndex(), 2);
  // The selected stack is the grow stack, and its first child is the grow root.
  EXPECT_EQ(shell->selectedViewController()->childViewControllers().front(), shell->growVC());

  kit::NotificationCenter::defaultCenter().post(TabBarViewNotification, 1);
  EXPECT_EQ(shell->selectedIndex(), 1);
}

TEST_F(TabShellTabsTest, AReleasedShellHearsNothingMore) {
  showShell();
  // The weak pointer proves that nothing else still holds the shell.
  std::weak_ptr<PmrTabBarViewController> released = shell;
  tester->window().setRootContent(nullptr);
  shell.reset();
  ASSERT_TRUE(released.expired());

  kit::NotificationCenter::defaultCenter().post(TabBarViewNotification, 2);
  // The app is active, so a listening shell would ring for this message; no sound shows the
  // released shell heard nothing.
  sendFrom("admin", services::MessageContent::makeText("通知"));

  EXPECT_TRUE(application().playedSounds().empty());
}

}  // namespace
}  // namespace tabshell_test
