/*
 * Builds and tears down the fixture for screen tests. SetUp creates the headless tester and a
 * school fake, installs the fake's settings document as the shared settings, and saves the known
 * device id. It then starts the fake logged out under that id. TearDown checks that no wrong sign
 * arrived, destroys the fake, and waits for every request. It lets the test undo its screens, then
 * drops the context fakes, the window and, last, the store. The helpers drive the main loop or the
 * tester's clock, and look through the window for toasts, HUDs and alerts.
 */
#include "tests/support/ScreenTest.h"

#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"
#include "core/http/TrellHTTPRequest.h"
#include "core/records/UserData.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/Toast.h"

namespace test_support {

ScreenTest::ScreenTest(const std::string& homePrefix, Context context) : testHome_(homePrefix), context_(context) {}

void ScreenTest::SetUp() {
  tester = std::make_unique<kit::UiTester>(screenSize());
  school = std::make_unique<SchoolFake>();
  auto settings = Settings::fromValue(school->settingsDocument());
  // A failed ASSERT_TRUE returns from SetUp, so the rest of the set-up, including fakeContext, is
  // skipped.
  ASSERT_TRUE(settings) << settings.error();
  Settings::setShared(std::move(*settings));
  FuncPublic::SaveDefaultInfo(deviceId, "APPUUID_P");
  // An empty token matches a client that has not logged in yet.
  school->setSession("", deviceId);
  if (context_ == Context::fakes) fakeContext = std::make_unique<FakeContext>();
}

void ScreenTest::TearDown() {
  // Read while the fake still exists, before the reset below destroys it.
  EXPECT_EQ(school->signFailures(), 0);
  // Stalled requests get their answer now; let every request finish before the loop is reset.
  school.reset();
  waitForReplies();
  tearDownScreens();
  fakeContext.reset();
  tester.reset();
  // Last, when nothing holds its rows any more.
  if (opensStore_) kit::Store::cleanUp();
}

void ScreenTest::signIn(const kit::Value& user) {
  UserData::setUserData(user, 1);
  // A user without "token" gets the empty token, the same session as logged out.
  school->setSession(user.value("token", ""), deviceId);
}

void ScreenTest::signInWithStore(const kit::Value& user) {
  ASSERT_TRUE(openStore());
  signIn(user);
}

bool ScreenTest::openStore() {
  // Set before the attempt, so teardown cleans up the store even when opening fails.
  opensStore_ = true;
  return kit::Store::setUp((kit::AppPaths::documents() / storeFileName).string());
}

bool ScreenTest::waitFor(const std::function<bool()>& done) {
  // Gives up after five seconds of loop time and returns false.
  const bool happened = kit::RunLoop::main().runUntil(done, 5.0);
  if (tester) tester->settle();
  return happened;
}

bool ScreenTest::waitForReplies() {
  return waitFor([] { return TrellHTTPRequest::runningRequestCount() == 0; });
}

void ScreenTest::advance(double seconds) {
  tester->runFor(seconds);
  // For example, advance(2) ends 2.000001 seconds on, so a timer due at exactly 2 has fired before
  // the settle.
  tester->clock().advance(1e-6);
  tester->settle();
}

std::string ScreenTest::toastText() {
  const auto toast = kit::Toast::current(tester->window());
  return toast ? toast->label()->text() : std::string();
}

void ScreenTest::dismissToast() {
  if (const auto toast = kit::Toast::current(tester->window())) toast->hideNow();
}

bool ScreenTest::isHudShowing() { return kit::ProgressHUD::hudInView(tester->window()) != nullptr; }

std::shared_ptr<kit::AlertView> ScreenTest::alert() {
  // Looks only at the window's direct subviews and returns the first alert among them.
  for (const auto& view : tester->window().subviews()) {
    if (auto shown = std::dynamic_pointer_cast<kit::AlertView>(view)) return shown;
  }
  return nullptr;
}

}  // namespace test_support
