#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "app/frame/PmrNaviViewController.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/TabBarController.h"

namespace app_test {

// A pushed screen as any subsystem writes one.
class Screen : public BaseViewController {
 public:
  explicit Screen(std::string title) { setTitle(std::move(title)); }
};

// A tab's root as the tab shell marks it.
class TabRootScreen : public Screen {
 public:
  explicit TabRootScreen(std::string title) : Screen(std::move(title)) { markAsTabRoot(); }
};

// A headless window on a manual clock, and stacks made the way the tab shell makes them.
class FrameTest : public ::testing::Test {
 public:
  static std::shared_ptr<Screen> screen(std::string title) { return std::make_shared<Screen>(std::move(title)); }
  static std::shared_ptr<TabRootScreen> tabRoot(std::string title) {
    return std::make_shared<TabRootScreen>(std::move(title));
  }

  // A tab's stack: the root pushed and its back button cleared again.
  static std::shared_ptr<PmrNaviViewController> tab(std::shared_ptr<kit::ViewController> root);
  // The four tabs, home first, in a tab bar controller shown as the window's root.
  std::shared_ptr<kit::TabBarController> showTabs();
  // `root` shown as the window's root, every transition over.
  void show(std::shared_ptr<kit::ViewController> root);

  void finishTransitions();
  // A drag from the left edge of the window, far enough to go back.
  void swipeFromLeftEdge();

  static kit::Rect frameInWindow(const kit::View& view);
  // The tab's back button, when the bar shows one.
  std::shared_ptr<kit::View> backButton(const PmrNaviViewController& navigation);

  kit::UiTester tester;
};

}  // namespace app_test
