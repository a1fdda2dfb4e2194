#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/AppDelegate.h"
#include "kit/ui/RootContent.h"
#include "kit/ui/ViewController.h"
#include "tests/support/ScreenTest.h"

namespace services {
class MessagingHub;
}

namespace startup_test {

// A case of a test table prints as its name in test lists and failures (bring it into the
// table's own namespace with a using-declaration).
template <class Case>
requires requires(const Case& c) { *static_cast<std::ostream*>(nullptr) << c.name; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Stands where the tab shell goes once a login is renewed.
class FakeTabShell : public kit::ViewController {};

// The application started as the process starts it, on the screen-test set-up without fakes:
// the in-process services with a messaging hub where "pmr42" (password "im-pw") has an account,
// and a fake tab shell. Start-up leaves the log and the crash handlers of the test process alone.
class StartupTest : public test_support::ScreenTest {
 protected:
  StartupTest() : ScreenTest("startup-test", Context::none) {}

  void SetUp() override;
  void tearDownScreens() override;

  // A new delegate on the host's application, launched; `firstScreen` is the window's root as
  // launching left it, before any reply could arrive.
  void launch();
  // What a first run leaves: the guide has been passed.
  static void passGuide();
  // A complete login of account 42 (token "T-OLD", messaging user "pmr42") with saved credentials.
  void storeLogin();

  template <class Screen>
  std::shared_ptr<Screen> rootAs() {
    return std::dynamic_pointer_cast<Screen>(tester->window().rootContent());
  }

  std::shared_ptr<services::MessagingHub> hub;
  std::shared_ptr<AppDelegate> delegate;
  std::shared_ptr<kit::RootContent> firstScreen;
  int tabShellsMade = 0;
};

}  // namespace startup_test
