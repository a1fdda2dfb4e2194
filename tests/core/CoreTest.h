#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Value.h"
#include "tests/support/FakeContext.h"
#include "tests/support/TestHome.h"

namespace kit {
class Window;
}

namespace core_test {

// Each test gets a fresh temporary home folder and keychain, its own settings, the main run loop
// on a manual clock, the device time zone of the school, a key window for toasts and alerts, and
// a fake of each of core's hooks in the application context.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the test settings (which name an API host nothing answers on).
  static void installSettings(const kit::Value& document);
  // The text of the toast showing now; empty when none shows.
  std::string toastText() const;
  // Takes the toast showing away at once.
  void dismissToast() const;
  // The message of the alert showing now; nothing when none shows.
  std::optional<std::string> alertMessage() const;
  // Runs the main loop until `done` or five seconds pass; answers `done()`.
  static bool runUntil(const std::function<bool()>& done);

  test_support::TestHome testHome{"core-test"};
  const std::filesystem::path home = testHome.home();
  std::shared_ptr<kit::ManualClock> clock;
  std::shared_ptr<kit::Window> window;
  test_support::FakeContext fakeContext;
};

}  // namespace core_test
