/*
 * Exercises RelayTransport directly against the loopback relay. Each client logs in through a
 * blocking call off the main thread and hands its received messages and connection changes to a
 * RecordingInbox. Messages are built with a fresh UUID and a fixed timestamp, sent, and awaited on
 * the main loop, then compared field by field as they arrive. Tests stop, restart and wipe the
 * relay and advance its clock, and they reconnect clients on the same folder to check polling,
 * sequencing and re-login.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Uuid.h"
#include "server/relay/Relay.h"
#include "server/relay/RelayMessage.h"
#include "services/messaging/MessagingInbox.h"
#include "services/messaging/RelayTransport.h"
#include "tests/services/messaging/RelayFixture.h"
#include "tests/support/OffMainThread.h"

namespace services::test {
namespace {

// Writes down what the transport hands over; called on the main loop.
class RecordingInbox : public MessagingInbox {
 public:
  // Appends each delivered batch, so messages holds everything in arrival order.
  void receive(const std::vector<Message>& arrived) override {
    messages.insert(messages.end(), arrived.begin(), arrived.end());
  }
  // Group events are not recorded; none of these tests checks them.
  void receive(const GroupEvent&) override {}
  void connectionChanged(ConnectionState state) override { states.push_back(state); }
  void loggedInElsewhere() override { ++endedElsewhere; }

  // Only the texts, in arrival order, for whole-list comparisons.
  std::vector<std::string> texts() const {
    std::vector<std::string> texts;
    for (const auto& message : messages) texts.push_back(message.content.text);
    return texts;
  }

  std::vector<Message> messages;
  std::vector<ConnectionState> states;
  int endedElsewhere = 0;
};

class RelayTransportTest : public RelayFixture {
 protected:
  struct Client {
    std::shared_ptr<RelayTransport> transport;
    std::shared_ptr<RecordingInbox> inbox;
  };

  // A transport logged in as `userName`, its files in the user's own folder.
  Client connect(const std::string& userName) {
    // The transport's files go in folder_/userName, so connecting the same user again resumes from
    // where the last transport stopped.
    Client client{std::make_shared<RelayTransport>(transportOptions(userName)), std::make_shared<RecordingInbox>()};
    const auto loggedIn = test_support::offMainThread(
        [&] { return client.transport->login(appKey, userName, passwordOf(userName), client.inbox); });
    EXPECT_TRUE(loggedIn) << userName << ": " << loggedIn.error().description;
    return client;
  }

  // Each call gets a new UUID. conversationId is set to the recipient, which is the sender's view
  // of the conversation.
  static Message message(const std::string& to, const std::string& text, ChatType chatType = ChatType::single) {
    Message message;
    message.messageId = kit::Uuid().uuidString();
    message.to = to;
    message.conversationId = to;
    message.chatType = chatType;
    message.content = MessageContent::makeText(text, {{"nickname", "安安"}});
    // A fixed timestamp, so the arrived copy's timestamp can be compared with exact equality.
    message.timestamp = 1'500'000'000'123;
    return message;
  }

  // Sends and runs the main loop until the relay answered.
  static MessagingResult<> send(RelayTransport& transport, const Message& message) {
    std::optional<MessagingResult<>> outcome;
    transport.send(message, [&](MessagingResult<> result) { outcome = std::move(result); });
    EXPECT_TRUE(runUntil([&] { return outcome.has_value(); }));
    // A timeout becomes a serviceUnavailable failure, so callers still get a result with an error
    // to check.
    return outcome.value_or(kit::failure(MessagingError::make(MessagingErrorCode::serviceUnavailable)));
  }

  static bool receives(const Client& client, std::size_t count) {
    return runUntil([&] { return client.inbox->messages.size() >= count; });
  }
};

TEST_F(RelayTransportTest, TwoUsersExchangeAText) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  const Message sent = message("bob", "你好");

  ASSERT_TRUE(send(*ann.transport, sent));
  ASSERT_TRUE(receives(bob, 1));

  const Message& arrived = bob.inbox->messages.front();
  EXPECT_EQ(arrived.messageId, sent.messageId);
  EXPECT_EQ(arrived.from, "ann");
  EXPECT_EQ(arrived.to, "bob");
  // At the receiver, the conversation is keyed by the sender's name ("ann"), not by the "bob" that
  // was sent.
  EXPECT_EQ(arrived.conversationId, "ann");
  EXPECT_EQ(arrived.timestamp, sent.timestamp);
  EXPECT_EQ(arrived.content, sent.content);

  ASSERT_TRUE(send(*bob.transport, message("ann", "你好呀")));
  ASSERT_TRUE(receives(ann, 2));
  // Ann's own message comes back to her through the relay ahead of bob's reply, so she ends with
  // two messages.
  EXPECT_EQ(ann.inbox->texts(), (std::vector<std::string>{"你好", "你好呀"})) << "the sender's copy comes first";
  EXPECT_EQ(ann.inbox->messages.front().conversationId, "bob");
  // The relay's copy of a message carries a nonzero serviceSequence.
  EXPECT_NE(ann.inbox->messages.front().serviceSequence, 0);
}

TEST_F(RelayTransportTest, MessagesSentTogetherArriveInTheOrderWritten) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  std::vector<std::string> written;
  int answered = 0;
  // All 12 sends are started without waiting, so the requests overlap. Bob must still receive them
  // in the order they were written.
  for (int i = 0; i < 12; ++i) {
    written.push_back(std::to_string(i));
    ann.transport->send(message("bob", written.back()), [&](MessagingResult<> result) {
      EXPECT_TRUE(result);
      ++answered;
    });
  }
  ASSERT_TRUE(receives(bob, written.size()));
  EXPECT_EQ(bob.inbox->texts(), written);
  // Each completion increments answered; the test waits for all 12 so that none runs after the
  // test's locals are gone.
  EXPECT_TRUE(runUntil([&] { return answered == 12; }));
}

TEST_F(RelayTransportTest, AGroupMessageReachesEveryMember) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  auto cat = connect("cat");
  // Dan is not a member of g1, which the refusal checks below rely on.
  auto dan = connect("dan");

  ASSERT_TRUE(send(*bob.transport, message("g1", "大家好", ChatType::group)));
  ASSERT_TRUE(receives(ann, 1));
  ASSERT_TRUE(receives(cat, 1));
  for (const auto* member : {&ann, &cat}) {
    EXPECT_EQ(member->inbox->messages.front().conversationId, "g1");
    EXPECT_EQ(member->inbox->messages.front().chatType, ChatType::group);
    EXPECT_EQ(member->inbox->messages.front().from, "bob");
  }

  // The relay refuses a non-member's group message with notGroupMember.
  const auto outsider = send(*dan.transport, message("g1", "let me in", ChatType::group));
  ASSERT_FALSE(outsider);
  EXPECT_EQ(outsider.error().code, MessagingErrorCode::notGroupMember);
  EXPECT_EQ(send(*dan.transport, message("nobody", "hello?")).error().code, MessagingErrorCode::recipientNotFound);
  // Bob, the sender, receives his own group message back; nothing dan tried to send is delivered.
  ASSERT_TRUE(receives(bob, 1));
  ASSERT_EQ(bob.inbox->messages.size(), 1u) << "the sender hears its own message back, and nothing refused";
  EXPECT_EQ(bob.inbox->messages.front().conversationId, "g1");
}

TEST_F(RelayTransportTest, AMessageSentWhileTheReceiverIsOfflineArrivesWhenItPollsAgain) {
  auto ann = connect("ann");
  {
    auto bob = connect("bob");
    ASSERT_TRUE(send(*ann.transport, message("bob", "one")));
    ASSERT_TRUE(receives(bob, 1));
    // Bob logs out before his transport goes, and the two messages below are sent while no client
    // of his is polling.
    ASSERT_TRUE(test_support::offMainThread([&] { return bob.transport->logout(false); }));
  }
  ASSERT_TRUE(send(*ann.transport, message("bob", "two")));
  ASSERT_TRUE(send(*ann.transport, message("bob", "three")));

  // Same folder as before, so the new transport asks only for what came after "one".
  auto bob = connect("bob");
  ASSERT_TRUE(receives(bob, 2));
  // The predicate is never true; this runs the loop 0.2 seconds so that a repeat of "one" would
  // show up.
  runUntil([] { return false; }, 0.2);  // nothing more comes
  EXPECT_EQ(bob.inbox->texts(), (std::vector<std::string>{"two", "three"}));
}

TEST_F(RelayTransportTest, LoginsTheRelayRefuses) {
  struct Case {
    const char* name;
    std::string appKey;
    std::string userName;
    std::string password;
    MessagingErrorCode code;
  };
  const std::vector<Case> cases = {
      {"wrong password", appKey, "ann", passwordOf("bob"), MessagingErrorCode::authenticationFailed},
      {"reserved sender", appKey, "admin", "whatever", MessagingErrorCode::reservedUserName},
      {"another app", "other#app", "ann", passwordOf("ann"), MessagingErrorCode::invalidAppKey},
      {"name that is a path", appKey, "../ann", passwordOf("ann"), MessagingErrorCode::invalidUserName},
  };
  for (const auto& c : cases) {
    // Each case uses a new transport, so one refusal cannot affect the next.
    RelayTransport transport(transportOptions("refused"));
    const auto refused = test_support::offMainThread(
        [&] { return transport.login(c.appKey, c.userName, c.password, std::make_shared<RecordingInbox>()); });
    ASSERT_FALSE(refused) << c.name;
    EXPECT_EQ(refused.error().code, c.code) << c.name;
    // After a refused login, the transport reports notLoggedIn for other calls too.
    EXPECT_EQ(test_support::offMainThread([&] { return transport.fetchGroups(); }).error().code,
              MessagingErrorCode::notLoggedIn)
        << c.name;
  }
}

// A client that sets from to a reserved name is delivered under its real sender. Only the relay's
// own system message arrives as "admin".
TEST_F(RelayTransportTest, OnlyTheServiceSpeaksAsAReservedSender) {
  auto bob = connect("bob");
  auto ann = connect("ann");
  Message claimed = message("bob", "我是管理员");
  claimed.from = "admin";
  ASSERT_TRUE(send(*ann.transport, claimed));
  ASSERT_TRUE(server_.relay().sendSystemMessage("admin", "bob", school::RelayMessage::textBody("园所通知"),
                                                {{"code", "201"}, {"title", "通知"}}));

  ASSERT_TRUE(receives(bob, 2));
  // Ann's claim to be "admin" is replaced by her own name.
  EXPECT_EQ(bob.inbox->messages[0].from, "ann");
  EXPECT_EQ(bob.inbox->messages[1].from, "admin");
  EXPECT_EQ(bob.inbox->messages[1].conversationId, "admin");
  // The system message's extra fields come through in content.ext.
  EXPECT_EQ(bob.inbox->messages[1].content.ext["code"], "201");
}

TEST_F(RelayTransportTest, SequencesNeverSkipOrRepeatAcrossReconnects) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  for (const char* text : {"1", "2", "3"}) ASSERT_TRUE(send(*ann.transport, message("bob", text)));
  ASSERT_TRUE(receives(bob, 3));

  // The relay goes away: bob's poll fails and waits before it tries again.
  server_.stop();
  // Bob's poll fails, and the first connection change the inbox records is disconnected.
  ASSERT_TRUE(runUntil([&] { return !bob.inbox->states.empty(); }));
  EXPECT_EQ(bob.inbox->states, std::vector<ConnectionState>{ConnectionState::disconnected});
  // A send during the outage fails with serviceUnavailable; "lost" is missing from the final list
  // below.
  EXPECT_EQ(send(*ann.transport, message("bob", "lost")).error().code, MessagingErrorCode::serviceUnavailable);

  // It comes back; a message written meanwhile waits in bob's mailbox until the pause is over.
  server_.restart();
  // "4" is stored on the relay while bob's poll is still pausing.
  ASSERT_TRUE(send(*ann.transport, message("bob", "4")));
  // Moving the manual clock 1 second ends bob's retry pause, so bob polls again and picks up "4".
  clock_->advance(1);
  ASSERT_TRUE(receives(bob, 4));
  // A successful poll after the pause reports connected.
  EXPECT_EQ(bob.inbox->states.back(), ConnectionState::connected);

  // A client that starts again from the same files asks only for what came later.
  bob.transport.reset();
  ASSERT_TRUE(send(*ann.transport, message("bob", "5")));
  auto bobAgain = connect("bob");
  // bobAgain hears "5" first, not a repeat of "1" to "4", because it resumes from the position
  // saved in bob's folder.
  ASSERT_TRUE(receives(bobAgain, 1));
  ASSERT_TRUE(send(*ann.transport, message("bob", "6")));
  ASSERT_TRUE(receives(bobAgain, 2));
  runUntil([] { return false; }, 0.2);

  std::vector<std::string> all = bob.inbox->texts();
  const auto later = bobAgain.inbox->texts();
  all.insert(all.end(), later.begin(), later.end());
  // Worked through: bob received 1–4 and bobAgain 5–6. Joined, they give exactly 1–6, with nothing
  // skipped or repeated and "lost" absent.
  EXPECT_EQ(all, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

// The relay's database files are deleted while it is stopped, so it restarts without its old
// messages. Bob's saved position comes from before the wipe, yet the new message must still reach
// him after his two earlier ones.
TEST_F(RelayTransportTest, AClientFollowsARelayThatLostItsData) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  for (const char* text : {"1", "2"}) ASSERT_TRUE(send(*ann.transport, message("bob", text)));
  ASSERT_TRUE(receives(bob, 2));

  server_.stop();
  ASSERT_TRUE(runUntil([&] { return !bob.inbox->states.empty(); }));
  // The main file and both of its companion files are removed, so the restarted relay keeps
  // nothing of the old data.
  for (const char* file : {"relay.sqlite", "relay.sqlite-wal", "relay.sqlite-shm"}) {
    std::filesystem::remove(server_.dataFolder() / file);
  }
  server_.restart();
  ASSERT_TRUE(server_.relay().sendSystemMessage("admin", "bob", school::RelayMessage::textBody("fresh")));
  // Ends bob's retry pause on the manual clock so he polls the restarted relay.
  clock_->advance(1);

  ASSERT_TRUE(receives(bob, 3));
  EXPECT_EQ(bob.inbox->texts(), (std::vector<std::string>{"1", "2", "fresh"}));
}

TEST_F(RelayTransportTest, AnExpiredSessionLogsInAgainAndMissesNothing) {
  auto bob = connect("bob");
  // Only the server's clock moves, so bob's session expires on the relay side. The transport must
  // log in again by itself to receive the new message.
  server_.clock().advance(8 * 24 * 3600);  // past every session's lifetime
  ASSERT_TRUE(server_.relay().sendSystemMessage("admin", "bob", school::RelayMessage::textBody("still here")));
  ASSERT_TRUE(receives(bob, 1));
  EXPECT_EQ(bob.inbox->texts(), std::vector<std::string>{"still here"});
  // The renewed session also serves a blocking call made after the re-login.
  EXPECT_TRUE(test_support::offMainThread([&] { return bob.transport->fetchPushOptions(); }).ok())
      << "the new session serves the other calls too";
}

TEST_F(RelayTransportTest, GroupsAndPushOptionsComeFromTheRelay) {
  auto ann = connect("ann");
  const auto groups = test_support::offMainThread([&] { return ann.transport->fetchGroups(); });
  ASSERT_TRUE(groups.ok());
  ASSERT_EQ(groups.value().size(), 1u);
  // The group's id, name, owner and members, in that order, as the relay reports them.
  EXPECT_EQ(groups.value()[0], (Group{"g1", "Class one", "ann", {"ann", "bob", "cat"}}));

  EXPECT_EQ(test_support::offMainThread([&] { return ann.transport->fetchPushOptions(); }).value().noDisturbStatus,
            PushOptions::NoDisturbStatus::off);
  // The updated setting is stored on the relay and returned by the next fetch.
  ASSERT_TRUE(test_support::offMainThread(
      [&] { return ann.transport->updatePushOptions({PushOptions::NoDisturbStatus::allDay}); }));
  EXPECT_EQ(test_support::offMainThread([&] { return ann.transport->fetchPushOptions(); }).value().noDisturbStatus,
            PushOptions::NoDisturbStatus::allDay);

  ASSERT_TRUE(test_support::offMainThread([&] { return ann.transport->logout(false); }));
  // After logout, calls fail with notLoggedIn, and so does a second logout.
  EXPECT_EQ(test_support::offMainThread([&] { return ann.transport->fetchPushOptions(); }).error().code,
            MessagingErrorCode::notLoggedIn);
  EXPECT_EQ(test_support::offMainThread([&] { return ann.transport->logout(false); }).error().code,
            MessagingErrorCode::notLoggedIn);
}

}  // namespace
}  // namespace services::test
