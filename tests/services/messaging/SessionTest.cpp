/*
 * Tests the messaging client's session rules: refused logins and their error codes, a repeat login
 * by the same user, a second device taking over a user's session, logout with optional push
 * unbinding, listener lifetime, push options kept on the service, background and foreground state,
 * and start-up work running on another thread while messages arrive. Each test gets clients from
 * MessagingFixture through makeClient or connect. Events reach listeners only when the main loop
 * runs, so tests call runLoop before checking what a listener saw.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/foundation/Data.h"
#include "tests/services/messaging/MessagingFixture.h"

namespace services::test {
namespace {

using MessagingSessionTest = MessagingFixture;

// Each case refuses a login for a different reason and must leave the client logged out and
// disconnected, with a code and a non-empty description. The wrong-password and unknown-account
// cases expect the same code, so the refusal does not tell the caller whether the account exists.
TEST_F(MessagingSessionTest, LoginAnswersWhatWentWrong) {
  struct Case {
    const char* name;
    std::string appKey;
    std::string userName;
    std::string password;
    MessagingErrorCode expected;
  };
  const std::vector<Case> cases = {
      {"wrong password", appKey, "ann", "pw-bob", MessagingErrorCode::authenticationFailed},
      {"unknown account", appKey, "zoe", "pw-zoe", MessagingErrorCode::authenticationFailed},
      {"name that is a path", appKey, "../ann", "pw-ann", MessagingErrorCode::invalidUserName},
      {"empty name", appKey, "", "", MessagingErrorCode::invalidUserName},
      {"reserved name", appKey, "admin", "pw-admin", MessagingErrorCode::reservedUserName},
      {"another application", "other#app", "ann", "pw-ann", MessagingErrorCode::invalidAppKey},
  };
  for (const auto& testCase : cases) {
    // A new client per case, so nothing from an earlier case's refusal carries into the next one.
    const auto client = makeClient("client");
    client->start(testCase.appKey, "pmr_production");

    const auto refused = client->login(testCase.userName, testCase.password);

    // ASSERT ends the whole test on a success, so the lines below read error() only on a refusal.
    ASSERT_FALSE(refused) << testCase.name;
    EXPECT_EQ(refused.error().code, testCase.expected) << testCase.name;
    EXPECT_FALSE(refused.error().description.empty()) << testCase.name;
    EXPECT_FALSE(client->isLoggedIn()) << testCase.name;
    EXPECT_EQ(client->connectionState(), ConnectionState::disconnected) << testCase.name;
  }
  // No refused case creates ann's local database file in the fixture folder, not even the cases
  // that name ann.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ann.sqlite"));
}

TEST_F(MessagingSessionTest, LoggingInAgainAsTheSameUserKeepsTheSessionButChecksThePassword) {
  auto ann = connect("ann");

  // Logging in again as the same user with the right password succeeds on a session that is
  // already open.
  EXPECT_TRUE(ann.messaging->login("ann", passwordOf("ann")));
  const auto refused = ann.messaging->login("ann", "guess");

  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, MessagingErrorCode::authenticationFailed);
  // A wrong password on the repeat login is refused, yet the open session stays and no
  // logged-in-elsewhere event is raised.
  EXPECT_TRUE(ann.messaging->isLoggedIn());
  EXPECT_EQ(ann.listener->loggedInElsewhereCount, 0);
}

TEST_F(MessagingSessionTest, ALoginElsewhereEndsTheFirstSession) {
  auto first = connect("ann", "phone");
  auto second = connect("ann", "tablet");
  // The second device's login reaches the first device only as an event, and events are handed out
  // when the main loop runs.
  runLoop();

  EXPECT_EQ(first.listener->loggedInElsewhereCount, 1);
  EXPECT_EQ(first.listener->states.back(), ConnectionState::disconnected);
  EXPECT_FALSE(first.messaging->isLoggedIn());
  EXPECT_TRUE(second.messaging->isLoggedIn());

  auto bob = connect("bob");
  send(*bob.messaging, "ann", MessageContent::makeText("hi"));
  // After the takeover a message to ann goes only to the second device: the first gets nothing and
  // the second gets one.
  EXPECT_TRUE(first.listener->received.empty());
  EXPECT_EQ(second.listener->received.size(), 1u);
}

TEST_F(MessagingSessionTest, LogoutEndsTheSessionAndMayUnbindPush) {
  const auto client = makeClient("ann");
  const kit::Data token = kit::dataFromString("device-token");
  EXPECT_TRUE(client->bindPushToken(token));  // kept until the login
  ASSERT_TRUE(client->login("ann", passwordOf("ann")));
  EXPECT_EQ(client->connectionState(), ConnectionState::connected);
  EXPECT_EQ(hub_->pushBinding("ann"), std::make_pair(std::string("pmr_production"), token));

  EXPECT_TRUE(client->logout(true));

  EXPECT_FALSE(client->isLoggedIn());
  EXPECT_EQ(client->currentUserName(), "");
  EXPECT_EQ(client->connectionState(), ConnectionState::disconnected);
  EXPECT_FALSE(hub_->isOnline("ann"));
  EXPECT_FALSE(hub_->pushBinding("ann"));
  // Once the session has ended, a second logout is refused with notLoggedIn.
  EXPECT_EQ(client->logout(false).error().code, MessagingErrorCode::notLoggedIn);
}

TEST_F(MessagingSessionTest, AReleasedOrRemovedListenerIsNotCalled) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  auto calls = std::make_shared<int>(0);
  struct CountingListener : MessagingListener {
    explicit CountingListener(std::shared_ptr<int> calls) : calls(std::move(calls)) {}
    void messagesReceived(const std::vector<Message>&) override { ++*calls; }
    std::shared_ptr<int> calls;
  };
  auto released = std::make_shared<CountingListener>(calls);
  auto removed = std::make_shared<CountingListener>(calls);
  bob.messaging->addListener(released);
  bob.messaging->addListener(removed);
  bob.messaging->addListener(removed);  // once is enough

  send(*ann.messaging, "bob", MessageContent::makeText("one"));
  EXPECT_EQ(*calls, 2);

  bob.messaging->removeListener(removed.get());
  ann.messaging->sendMessage("bob", ChatType::single, MessageContent::makeText("two"), nullptr);
  released.reset();  // before the main loop hands the event out
  runLoop();

  EXPECT_EQ(*calls, 2);
  // The fixture's own listener, still registered, received both messages.
  EXPECT_EQ(bob.listener->received.size(), 2u);
}

TEST_F(MessagingSessionTest, PushOptionsTravelToTheServiceAndBack) {
  auto ann = connect("ann", "phone");
  ASSERT_TRUE(ann.messaging->fetchPushOptionsFromServer().ok());
  // A user who has never changed the options fetches allDay-free defaults: noDisturbStatus is off.
  EXPECT_EQ(ann.messaging->pushOptions().noDisturbStatus, PushOptions::NoDisturbStatus::off);

  PushOptions silenced = ann.messaging->pushOptions();
  silenced.noDisturbStatus = PushOptions::NoDisturbStatus::allDay;
  ASSERT_TRUE(ann.messaging->updatePushOptions(silenced));
  EXPECT_EQ(ann.messaging->pushOptions(), silenced);

  auto again = connect("ann", "tablet");
  const auto fetched = again.messaging->fetchPushOptionsFromServer();
  ASSERT_TRUE(fetched.ok());
  // The tablet fetches what the phone stored, so the options live on the service and not only in
  // the phone's client.
  EXPECT_EQ(fetched.value(), silenced);
  EXPECT_EQ(ann.messaging->updatePushOptions(silenced).error().code, MessagingErrorCode::notLoggedIn);
}

TEST_F(MessagingSessionTest, BackgroundAndForegroundReachTheService) {
  auto ann = connect("ann");

  ann.messaging->enterBackground();
  EXPECT_TRUE(hub_->isInBackground("ann"));
  ann.messaging->enterForeground();
  EXPECT_FALSE(hub_->isInBackground("ann"));
}

TEST_F(MessagingSessionTest, StartUpWorkMayRunOnABackgroundThreadWhileMessagesArrive) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  bob.messaging->conversation("cat", ChatType::single, true);
  constexpr int rounds = 10;

  // Runs the start-up steps rounds times on another thread, while the main thread sends the same
  // number of messages to bob.
  std::thread startUp([&] {
    for (int round = 0; round < rounds; ++round) {
      (void)bob.messaging->fetchPushOptionsFromServer();
      bob.messaging->groupsFromLocalDatabase();
      (void)bob.messaging->fetchGroupsFromServer();
      std::vector<std::string> empty;
      for (const auto& conversation : bob.messaging->conversations()) {
        // Gathers the conversations that have no latest message, and so only those, for removal on
        // the next line.
        if (!conversation->latestMessage()) empty.push_back(conversation->chatter());
      }
      bob.messaging->removeConversations(empty, false);
    }
  });
  for (int round = 0; round < rounds; ++round) {
    ann.messaging->sendMessage("bob", ChatType::single, MessageContent::makeText("hi"), nullptr);
  }
  startUp.join();
  // Join first, so the start-up work has finished before the loop hands out the sent messages.
  runLoop();

  // With rounds at 10, all 10 messages must land as unread in bob's conversation with ann, none
  // lost to the concurrent work.
  EXPECT_EQ(bob.messaging->conversation("ann", ChatType::single, false)->unreadMessagesCount(), std::size_t{rounds});
  EXPECT_FALSE(bob.messaging->conversation("cat", ChatType::single, false));
}

}  // namespace
}  // namespace services::test
