#pragma once

#include <memory>
#include <string>

#include "tests/support/ScreenTest.h"

namespace kit {
class ViewController;
}

namespace account_test {

// The screen-test set-up, with the window's route and the messaging client at hand.
class AccountTest : public test_support::ScreenTest {
 protected:
  AccountTest() : ScreenTest("account-test") {}

  void SetUp() override;

  // Makes the screen the window's root, as start-up does.
  void showRoot(const std::shared_ptr<kit::ViewController>& screen);
  // Stores a login as a successful login would, with this account and token.
  void logIn(const std::string& account, const std::string& token);

  std::shared_ptr<test_support::FakeLoginRoute> route;
  std::shared_ptr<test_support::FakeMessaging> messaging;
};

}  // namespace account_test
