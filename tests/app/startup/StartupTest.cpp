/*
 * Implements the startup fixture. SetUp builds the messaging hub and registers the account pmr42
 * on it, launch builds a delegate on that hub and launches it, and tearDownScreens terminates and
 * drops the delegate. passGuide and storeLogin write the stored state that a later launch reads.
 */
#include "tests/app/startup/StartupTest.h"

#include "app/ServicesFactory.h"
#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/Window.h"
#include "services/messaging/MessagingHub.h"

namespace startup_test {

void StartupTest::SetUp() {
  ScreenTest::SetUp();
  hub = std::make_shared<services::MessagingHub>(Settings::shared().messaging().appKey, kit::RunLoop::main().clock());
  // The assertion stops the test before any launch if the hub refuses the account that storeLogin
  // and the scripted logins rely on.
  ASSERT_TRUE(hub->registerAccount("pmr42", "im-pw"));
}

void StartupTest::tearDownScreens() {
  // A test that never launched has no delegate, so there is nothing to terminate.
  if (!delegate) return;
  tester->host().application().terminate();
  // Clearing the application's delegate before dropping ours leaves the application holding no
  // reference to it.
  tester->host().application().setDelegate(nullptr);
  delegate.reset();
}

void StartupTest::launch() {
  delegate = std::make_shared<AppDelegate>(
      tester->host().window(), ServicesFactory::inProcess(hub),
      [this] {
        // Counts every tab shell the delegate asks for.
        ++tabShellsMade;
        return std::make_shared<FakeTabShell>();
      },
      AppDelegate::ProcessWide::leave);
  tester->host().application().setDelegate(delegate);
  tester->host().application().launch();
  firstScreen = tester->window().rootContent();
  // Lets queued work run only after the first screen has been recorded.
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
  // Gives the scripted school server the session that the stored login carries, with the same
  // token and device.
  school->setSession("T-OLD", deviceId);
}

}  // namespace startup_test
