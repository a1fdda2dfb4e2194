/*
 * Checks what launch and termination do to process-wide state, and what leaving and returning to
 * the application do. Launch must set up the window, open the default store in the documents
 * folder, clear the badge, announce that auto-login is off and fill the application context with
 * services; termination must close the store and empty the context. The second test renews a login
 * and then runs two rounds of resigning, backgrounding, foregrounding and becoming active.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppDelegate.h"
#include "app/ViewController.h"
#include "app/frame/BaseViewController.h"
#include "core/context/AppContext.h"
#include "core/helpers/PmrNotifications.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/NotificationCenter.h"
#include "services/messaging/MessagingHub.h"
#include "tests/app/startup/StartupTest.h"

namespace startup_test {
namespace {

TEST_F(StartupTest, LaunchOpensTheStoreAndStartsTheServicesAndTerminationUndoesIt) {
  passGuide();
  tester->host().application().setApplicationIconBadgeNumber(5);
  // Stays empty until the login-state notification arrives; false afterwards means the
  // notification was sent and said auto-login is off.
  std::optional<bool> autoLogin;
  kit::NotificationCenter::defaultCenter().addObserver(this, LoginStateChangeNotification,
                                                       [&](bool enabled) { autoLogin = enabled; });
  launch();
  // Removing the observer right after launch stops the lambda, which holds a reference to this
  // local, from running after the test returns.
  kit::NotificationCenter::defaultCenter().removeObserver(this);

  EXPECT_EQ(tester->window().backgroundColor(), BaseViewController::brandColor);
  EXPECT_TRUE(tester->window().isKeyWindow());
  ASSERT_TRUE(kit::Store::hasDefaultStore());
  EXPECT_EQ(kit::Store::defaultStore().path(), (kit::AppPaths::documents() / AppDelegate::storeFileName).string());
  EXPECT_EQ(tester->host().application().applicationIconBadgeNumber(), 0);
  EXPECT_EQ(autoLogin, false);
  const AppContext& context = AppContext::current();
  EXPECT_TRUE(context.loginRoute && context.messagingAccount && context.imageLoader && context.userCache &&
              context.sharing);
  // The context's object store must compare equal to what the delegate's client() returns.
  EXPECT_EQ(context.objectStore, delegate->client());

  tester->host().application().terminate();
  EXPECT_FALSE(kit::Store::hasDefaultStore());
  EXPECT_FALSE(context.loginRoute || context.messagingAccount || context.imageLoader || context.userCache ||
               context.objectStore || context.sharing);
}

TEST_F(StartupTest, LeavingAndComingBackReachTheLiveVideoAndTheMessagingClient) {
  passGuide();
  storeLogin();
  school->script(
      "/Login/login",
      kit::Value{
          {"state", 200},
          {"msg", ""},
          {"data", {{"id", 42}, {"token", "T-NEW"}, {"easemob_username", "pmr42"}, {"easemob_password", "im-pw"}}}});
  launch();
  ASSERT_TRUE(waitFor([&] { return rootAs<FakeTabShell>() != nullptr; }));
  int playerStops = 0;
  kit::NotificationCenter::defaultCenter().addObserver(this, "NotiRomvePlayer",
                                                       [&](const kit::Notification&) { ++playerStops; });

  auto& application = tester->host().application();
  // Two rounds show that the handlers act on every return and not only the first; each resign must
  // send NotiRomvePlayer exactly once.
  for (int round = 1; round <= 2; ++round) {
    application.resignActive();
    EXPECT_EQ(playerStops, round);
    application.enterBackground();
    // Backgrounding and foregrounding reach the fixture's hub for the renewed messaging user
    // pmr42.
    EXPECT_TRUE(hub->isInBackground("pmr42"));
    application.enterForeground();
    EXPECT_FALSE(hub->isInBackground("pmr42"));
    application.becomeActive();
  }
  kit::NotificationCenter::defaultCenter().removeObserver(this);
}

}  // namespace
}  // namespace startup_test
