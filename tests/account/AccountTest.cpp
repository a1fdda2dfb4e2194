#include "tests/account/AccountTest.h"

#include <cstdlib>

#include "core/helpers/FuncPublic.h"
#include "core/context/Settings.h"
#include "core/http/TrellHTTPRequest.h"
#include "core/records/UserData.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/Toast.h"
#include "kit/ui/ViewController.h"

namespace account_test {

void AccountTest::SetUp() {
  tester = std::make_unique<kit::UiTester>(screenSize());
  school = std::make_unique<test_support::SchoolFake>();
  auto settings = Settings::fromValue(school->settingsDocument());
  ASSERT_TRUE(settings) << settings.error();
  Settings::setShared(std::move(*settings));
  FuncPublic::SaveDefaultInfo("DEV-1", "APPUUID_P");
  school->setSession("", "DEV-1");

  route = core_test::installFake<core_test::FakeLoginRoute>();
  messaging = core_test::installFake<core_test::FakeMessaging>();
}

void AccountTest::TearDown() {
  EXPECT_EQ(school->signFailures(), 0);
  school.reset();
  waitFor([] { return TrellHTTPRequest::runningRequestCount() == 0; });
  LoginRoute::install(nullptr);
  MessagingAccount::install(nullptr);
  tester.reset();
}

void AccountTest::showRoot(const std::shared_ptr<kit::ViewController>& screen) {
  tester->window().setRootContent(screen);
  tester->settle();
}

void AccountTest::logIn(const std::string& account, const std::string& token) {
  UserData::setUserData({{"id", "42"},
                         {"account", account},
                         {"token", token},
                         {"easemob_username", "pmr42"},
                         {"easemob_password", "im-pw"}},
                        1);
  school->setSession(token, "DEV-1");
}

bool AccountTest::waitFor(const std::function<bool()>& done) {
  const bool happened = kit::RunLoop::main().runUntil(done, 5.0);
  if (tester) tester->settle();
  return happened;
}

void AccountTest::advance(double seconds) {
  tester->runFor(seconds);
  tester->clock().advance(1e-6);
  tester->settle();
}

std::string AccountTest::toastText() {
  const auto toast = kit::Toast::current(tester->window());
  return toast ? toast->label()->text() : std::string();
}

void AccountTest::dismissToast() {
  if (const auto toast = kit::Toast::current(tester->window())) toast->hideNow();
}

bool AccountTest::isHudShowing() { return kit::ProgressHUD::hudInView(tester->window()) != nullptr; }

}  // namespace account_test
