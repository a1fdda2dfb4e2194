#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "kit/testing/UiTester.h"
#include "tests/core/context/HookFakes.h"
#include "tests/support/SchoolFake.h"
#include "tests/support/TestHome.h"

namespace kit {
class ViewController;
}

namespace account_test {

// A headless window on a manual clock, a fresh temporary home folder and keychain, settings
// pointing at a school fake that knows the device id "DEV-1", and fakes for the window's route
// and the messaging client.
class AccountTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual kit::Size screenSize() const { return kit::HeadlessHost::defaultSize; }

  // Makes the screen the window's root, as start-up does.
  void showRoot(const std::shared_ptr<kit::ViewController>& screen);
  // Stores a login as a successful login would, with this account and token.
  void logIn(const std::string& account, const std::string& token);
  // Runs the main loop (without moving the clock) until `done`, for replies of the school fake.
  bool waitFor(const std::function<bool()>& done);
  // Moves the clock and runs what falls due, a hair past `seconds` so timers due then have fired.
  void advance(double seconds);

  std::string toastText();
  void dismissToast();
  bool isHudShowing();
  std::size_t requestCount(const std::string& path) const { return school->requests(path).size(); }

  std::unique_ptr<kit::UiTester> tester;
  std::unique_ptr<test_support::SchoolFake> school;
  std::shared_ptr<core_test::FakeLoginRoute> route;
  std::shared_ptr<core_test::FakeMessaging> messaging;

 private:
  test_support::TestHome testHome_{"account-test"};
};

}  // namespace account_test
