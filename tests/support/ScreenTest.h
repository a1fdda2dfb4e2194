#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Value.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/AlertView.h"
#include "tests/support/FakeContext.h"
#include "tests/support/SchoolFake.h"
#include "tests/support/TestHome.h"

namespace test_support {

// The set-up a screen's test starts from: a headless window on a manual clock, a fresh temporary
// home folder and keychain, settings pointing at a school fake that checks every signature and
// knows the device id "DEV-1", and a fake of each of core's hooks (unless the test wants none: it
// runs the application, which puts in its own, or drives screens that need none). At teardown
// every request is answered and finishes before the window goes.
class ScreenTest : public ::testing::Test {
 protected:
  enum class Context { fakes, none };
  static constexpr const char* deviceId = "DEV-1";
  // The application's store file, in the home's documents folder.
  static constexpr const char* storeFileName = "mr_pomaru412.sqlite";

  explicit ScreenTest(const std::string& homePrefix, Context context = Context::fakes);

  void SetUp() override;
  void TearDown() override;
  virtual kit::Size screenSize() const { return kit::HeadlessHost::defaultSize; }
  // What the test's own set-up undoes once every request has finished, while the window stands.
  virtual void tearDownScreens() {}

  // Runs the main loop (without moving the clock) until `done`, for replies of the school fake.
  bool waitFor(const std::function<bool()>& done);
  // Until every request sent so far has been answered and its completion has run.
  bool waitForReplies();
  // Moves the clock and runs what falls due, a hair past `seconds` so timers due then have fired.
  void advance(double seconds);

  // The text of the toast showing now; empty when none shows.
  std::string toastText();
  void dismissToast();
  bool isHudShowing();
  // The alert showing now, if any.
  std::shared_ptr<kit::AlertView> alert();
  std::size_t requestCount(const std::string& path) const { return school->requests(path).size(); }
  const TestHome& testHome() const { return testHome_; }

  // The parent the screens' tests sign in as, unless they need other fields.
  static kit::Value signedInUser() { return {{"id", "5"}, {"token", "T-5"}, {"easemob_username", "pmr5"}}; }
  // Stores `user` as a login does and has the school fake expect requests signed with its "token".
  void signIn(const kit::Value& user = signedInUser());
  // The same over the application's store, for screens that keep rows in it.
  void signInWithStore(const kit::Value& user = signedInUser());
  // Opens the application's store in the test's home afresh; teardown closes it last.
  [[nodiscard]] bool openStore();

  std::unique_ptr<kit::UiTester> tester;
  std::unique_ptr<SchoolFake> school;
  // Empty with Context::none.
  std::unique_ptr<FakeContext> fakeContext;

 private:
  TestHome testHome_;
  Context context_;
  bool opensStore_ = false;
};

}  // namespace test_support
