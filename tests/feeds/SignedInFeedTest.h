#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "tests/support/ScreenTest.h"

// A signed-in parent over a fresh local store, and a navigation stack to push the screen under test on.
class SignedInFeedTest : public test_support::ScreenTest {
 protected:
  SignedInFeedTest() : ScreenTest("feeds-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore({{"id", "7"}, {"nickname", "小明妈妈"}, {"token", "T-7"}, {"easemob_username", "pmr7"}});
  }
  void tearDownScreens() override {
    navigation.reset();
    releaseScreen();
  }
  // Drops the fixture's own hold on the screen under test, after the navigation stack let it go.
  virtual void releaseScreen() = 0;

  void showNavigation() {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
  }
  void push(std::shared_ptr<kit::ViewController> screen) {
    navigation->pushViewController(std::move(screen), true);
    advance(kit::ViewController::transitionDuration);
  }

  std::shared_ptr<kit::NavigationController> navigation;
};
