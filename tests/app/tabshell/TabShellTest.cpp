/*
 * Implements the fixture shared by the shell tests: an in-process messaging hub with accounts for
 * the user and two others, the user's signed-in client, and helpers that send, deliver and
 * observe. A message goes in either through the hub as the service or through another account's
 * client, made on first use. Each send ends by running the main loop's pending work, so the shell
 * has reacted before the test checks. tearDownScreens removes the test's observers and drops the
 * shell before the clients.
 */
#include "tests/app/tabshell/TabShellTest.h"

#include "core/context/Settings.h"
#include "core/records/UserModel.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarItem.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"

namespace tabshell_test {
namespace {

// Each password is derived from its account name, so connect can log in any account registered in
// SetUp; "pmr7" uses "pw-pmr7".
std::string passwordOf(const std::string& account) { return "pw-" + account; }

}  // namespace

void TabShellTest::SetUp() {
  ScreenTest::SetUp();
  ASSERT_TRUE(openStore());
  // User look-ups answer with state 400, so senders not in the cache stay nameless.
  school->script("/EaseMob/Index/info", {{"state", 400}, {"msg", ""}});

  // The hub runs on the main run loop's clock with the app key the clients start with.
  hub = std::make_shared<services::MessagingHub>(Settings::shared().messaging().appKey, kit::RunLoop::main().clock());
  for (const char* account : {userName, "pmr7", "pmr8"})
    ASSERT_TRUE(hub->registerAccount(account, passwordOf(account)));
  messaging = connect(userName);

  // A complete profile: an incomplete one sends the home tab on to the profile editor.
  signIn(
      {{"id", "42"}, {"easemob_username", userName}, {"token", "T42"}, {"nickname", "乐乐妈妈"}, {"realname", "王芳"}});
  // Tests start active; background tests must call enterBackground.
  application().becomeActive();
}

void TabShellTest::tearDownScreens() {
  // Observers go first, so countPosts counters stop counting before screens and clients are torn
  // down.
  kit::NotificationCenter::defaultCenter().removeObserver(&observerOwner_);
  // The window and the fixture both let go of the shell before the clients it listens to are
  // dropped.
  tester->window().setRootContent(nullptr);
  shell.reset();
  others_.clear();
  messaging.reset();
}

std::shared_ptr<services::Messaging> TabShellTest::connect(const std::string& account) {
  // Each account stores its messages in its own folder under the test home.
  auto client = std::make_shared<services::InProcessMessaging>(hub, testHome().folder() / "messaging" / account,
                                                               kit::RunLoop::main());
  client->start(Settings::shared().messaging().appKey, "pmr_production");
  const auto loggedIn = client->login(account, passwordOf(account));
  EXPECT_TRUE(loggedIn) << account << ": " << loggedIn.error().description;
  // Runs what the login queued before the client is handed out.
  deliver();
  return client;
}

void TabShellTest::showShell() {
  shell = std::make_shared<PmrTabBarViewController>(messaging);
  tester->window().setRootContent(shell);
  tester->settle();
}

void TabShellTest::deliver() {
  kit::RunLoop::main().runPending();
  tester->settle();
}

void TabShellTest::sendFrom(const std::string& sender, services::MessageContent content) {
  ASSERT_TRUE(hub->sendSystemMessage(sender, userName, std::move(content)));
  deliver();
}

void TabShellTest::sendAs(const std::string& account, services::MessageContent content) {
  // One client per account, made on first use and reused for later sends.
  auto& client = others_[account];
  if (!client) client = connect(account);
  bool sent = false;
  client->sendMessage(userName, services::ChatType::single, std::move(content),
                      [&sent](const services::Message&, const services::MessagingResult<>& result) {
                        EXPECT_TRUE(result);
                        sent = true;
                      });
  // Waits up to 5 seconds for the send callback; deliver then lets the user's client receive the
  // message.
  ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return sent; }, 5.0));
  deliver();
}

void TabShellTest::cacheUser(const std::string& id, const std::string& easeName, const std::string& nickname) {
  UserModel::saveUserModel({{"id", id}, {"easemob_username", easeName}, {"nickname", nickname}});
}

std::shared_ptr<int> TabShellTest::countPosts(const std::string& name) {
  auto count = std::make_shared<int>(0);
  // The lambda shares the counter, so the returned pointer stays valid. observerOwner_ is the key
  // that tearDownScreens removes.
  kit::NotificationCenter::defaultCenter().addObserver(&observerOwner_, name,
                                                       [count](const kit::Notification&) { ++*count; });
  return count;
}

std::optional<std::string> TabShellTest::messageBadge() const {
  const auto& items = shell->tabBar()->items();
  // With no tab at the message index there is no badge to read.
  if (items.size() <= PmrTabBarViewController::messageTabIndex) return std::nullopt;
  return items[PmrTabBarViewController::messageTabIndex]->badgeValue();
}

}  // namespace tabshell_test
