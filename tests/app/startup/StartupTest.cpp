#include "tests/app/startup/StartupTest.h"

#include <cstdlib>

#include "app/ServicesFactory.h"
#include "core/helpers/FuncPublic.h"
#include "core/context/Settings.h"
#include "core/http/TrellHTTPRequest.h"
#include "core/records/UserData.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/Toast.h"
#include "kit/ui/Window.h"
#include "services/messaging/MessagingHub.h"

namespace startup_test {

void StartupTest::SetUp() {
  tester = std::make_unique<kit::UiTester>();
  school = std::make_unique<test_support::SchoolFake>();
  auto settings = Settings::fromValue(school->settingsDocument());
  ASSERT_TRUE(settings) << settings.error();
  Settings::setShared(std::move(*settings));
  FuncPublic::SaveDefaultInfo("DEV-1", "APPUUID_P");
  school->setSession("", "DEV-1");

  hub = std::make_shared<services::MessagingHub>(Settings::shared().messaging().appKey, kit::RunLoop::main().clock());
  ASSERT_TRUE(hub->registerAccount("pmr42", "im-pw"));
}

void StartupTest::TearDown() {
  EXPECT_EQ(school->signFailures(), 0);
  // Stalled requests get their answer now; let every request finish before the loop is reset.
  school.reset();
  waitForReplies();
  if (delegate) {
    tester->host().application().terminate();
    tester->host().application().setDelegate(nullptr);
    delegate.reset();
  }
  tester.reset();
  hub.reset();
}

void StartupTest::launch() {
  delegate = std::make_shared<AppDelegate>(
      tester->host().window(), ServicesFactory::inProcess(hub),
      [this] {
        ++tabShellsMade;
        return std::make_shared<FakeTabShell>();
      },
      AppDelegate::ProcessWide::leave);
  tester->host().application().setDelegate(delegate);
  tester->host().application().launch();
  firstScreen = tester->window().rootContent();
  tester->settle();
}

void StartupTest::passGuide() { FuncPublic::SaveDefaultInfo("1", "LoadingV4"); }

void StartupTest::storeLogin() {
  UserData::setUserData({{"id", "42"},
                         {"account", "13800138000"},
                         {"token", "T-OLD"},
                         {"easemob_username", "pmr42"},
                         {"easemob_password", "im-pw"}},
                        1);
  FuncPublic::SaveDefaultInfo({{"name", "13800138000"}, {"pwd", "HASH"}}, "loginInfo");
  school->setSession("T-OLD", "DEV-1");
}

bool StartupTest::waitFor(const std::function<bool()>& done) {
  const bool happened = kit::RunLoop::main().runUntil(done, 5.0);
  if (tester) tester->settle();
  return happened;
}

bool StartupTest::waitForReplies() {
  return waitFor([] { return TrellHTTPRequest::runningRequestCount() == 0; });
}

std::string StartupTest::toastText() {
  const auto toast = kit::Toast::current(tester->window());
  return toast ? toast->label()->text() : std::string();
}

std::shared_ptr<kit::AlertView> StartupTest::alert() {
  for (const auto& view : tester->window().subviews()) {
    if (auto shown = std::dynamic_pointer_cast<kit::AlertView>(view)) return shown;
  }
  return nullptr;
}

}  // namespace startup_test
