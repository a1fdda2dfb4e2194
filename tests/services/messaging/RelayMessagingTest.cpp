/*
 * Runs RelayMessaging end to end against a loopback relay server. Each user's client is created
 * with its files in folder_/<user>, then started, given a thread-checking Listener and logged in
 * through a blocking call on another thread. Tests send through the client and pump the main loop
 * until the listener has heard enough, then check conversations, unread counts, stored history,
 * file arrivals and credentials. Reconnecting as the same user reopens the same folder, and the
 * restart tests depend on that.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kit/foundation/Files.h"
#include "kit/gfx/Image.h"
#include "kit/net/UrlRequest.h"
#include "kit/ui/ImageView.h"
#include "server/relay/Relay.h"
#include "server/relay/RelayMessage.h"
#include "services/imageloader/CachingImageLoader.h"
#include "services/messaging/RelayMessaging.h"
#include "tests/services/messaging/RelayFixture.h"
#include "tests/support/OffMainThread.h"

namespace services::test {
namespace {

// Writes down what a client's listener hears, and on which thread.
class Listener : public MessagingListener {
 public:
  void connectionStateChanged(ConnectionState state) override {
    note();
    states.push_back(state);
  }
  void conversationListChanged() override {
    note();
    ++listChanges;
  }
  void messagesReceived(const std::vector<Message>& messages) override {
    note();
    received.insert(received.end(), messages.begin(), messages.end());
  }
  void commandMessagesReceived(const std::vector<Message>& messages) override {
    note();
    commands.insert(commands.end(), messages.begin(), messages.end());
  }
  void readAcksReceived(const std::vector<Message>& messages) override {
    note();
    readAcked.insert(readAcked.end(), messages.begin(), messages.end());
  }

  std::vector<ConnectionState> states;
  int listChanges = 0;
  std::vector<Message> received;
  std::vector<Message> commands;
  std::vector<Message> readAcked;
  // Becomes true as soon as any callback runs on a thread other than the one that created the
  // Listener, and stays true after that.
  bool calledElsewhere = false;

 private:
  // mainThread_ is taken when the Listener is constructed, so the check is only meaningful if the
  // Listener is made on the main loop's thread, as connect does.
  void note() { calledElsewhere = calledElsewhere || std::this_thread::get_id() != mainThread_; }
  std::thread::id mainThread_ = std::this_thread::get_id();
};

// Adds client setup and wait helpers on top of RelayFixture's relay server, clock and folder.
class RelayMessagingTest : public RelayFixture {
 protected:
  struct Client {
    std::shared_ptr<RelayMessaging> messaging;
    std::shared_ptr<Listener> listener;
  };

  // A started client keeping its files in the user's own folder, logged in as `userName`.
  Client connect(const std::string& userName) {
    // transportOptions(userName) places the transport state in folder_/userName, and the messaging
    // store gets the same folder. A later connect as the same user therefore resumes both.
    Client client{std::make_shared<RelayMessaging>(transportOptions(userName), folder_ / userName),
                  std::make_shared<Listener>()};
    // start comes before addListener and login, the same order MessagingFixture::makeClient and
    // connect use.
    client.messaging->start(appKey, "pmr_production");
    client.messaging->addListener(client.listener);
    // login is a blocking call, so it runs through offMainThread rather than directly on the test
    // thread.
    const auto loggedIn =
        test_support::offMainThread([&] { return client.messaging->login(userName, passwordOf(userName)); });
    // Unlike MessagingFixture::connect, this helper does not drain the loop; listener calls queued
    // by login run during the next runUntil.
    EXPECT_TRUE(loggedIn) << userName << ": " << loggedIn.error().description;
    return client;
  }

  // The completion's result is ignored; callers judge the outcome by the returned message's
  // status. A timeout yields a default Message.
  static Message send(Messaging& messaging, const std::string& to, const MessageContent& content,
                      ChatType chatType = ChatType::single) {
    std::optional<Message> sent;
    messaging.sendMessage(to, chatType, content,
                          [&](const Message& message, const MessagingResult<>&) { sent = message; });
    EXPECT_TRUE(runUntil([&] { return sent.has_value(); }));
    return sent.value_or(Message{});
  }

  // Succeeds once at least count messages have arrived, within the fixture's 10-second default.
  // Tests that need an exact count wait a little longer and check size themselves.
  static bool hears(const Client& client, std::size_t count) {
    return runUntil([&] { return client.listener->received.size() >= count; });
  }
};

TEST_F(RelayMessagingTest, TwoClientsChatWithUnreadCounts) {
  auto ann = connect("ann");
  auto bob = connect("bob");

  const Message sent = send(*ann.messaging, "bob", MessageContent::makeText("明天见"));
  EXPECT_EQ(sent.status, MessageSendStatus::successful);
  EXPECT_EQ(sent.from, "ann");
  ASSERT_TRUE(hears(bob, 1));
  EXPECT_EQ(bob.listener->received[0].content.text, "明天见");
  EXPECT_FALSE(bob.listener->calledElsewhere) << "listeners run on the main loop";

  // atBob is kept and read again at the end, after ann marks her side read, to show that marking
  // is local to one client.
  const auto atBob = bob.messaging->conversation("ann", ChatType::single, false);
  ASSERT_TRUE(atBob);
  EXPECT_EQ(atBob->unreadMessagesCount(), 1u);
  EXPECT_EQ(atBob->latestMessage()->content.text, "明天见");

  // Each send waits for its completion, so bob's two texts go out in order.
  for (const char* text : {"好的", "几点？"}) send(*bob.messaging, "ann", MessageContent::makeText(text));
  ASSERT_TRUE(hears(ann, 2));
  const auto atAnn = ann.messaging->conversation("bob", ChatType::single, false);
  EXPECT_EQ(atAnn->unreadMessagesCount(), 2u);
  // 3 = ann's own sent message plus bob's two replies.
  EXPECT_EQ(atAnn->loadMessages("", 10).size(), 3u);
  EXPECT_EQ(atAnn->latestMessage()->content.text, "几点？");

  atAnn->markAllMessagesAsRead();
  EXPECT_EQ(atAnn->unreadMessagesCount(), 0u);
  // Still 1: ann reading her conversation does not change bob's unread count.
  EXPECT_EQ(atBob->unreadMessagesCount(), 1u);
}

// An image that already has an address on the relay travels as that address. The receiver sees it
// as relayUrl() + "/files/" + the same file name, with no local path.
TEST_F(RelayMessagingTest, AFileTravelsAsTheRelaysAddressWithoutTheSendersPath) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  const std::string address = "/im/files/0123456789abcdef0123456789abcdef.jpg";

  const Message kept = send(*ann.messaging, "bob", MessageContent::makeImage("/home/ann/photos/a.jpg", address));
  EXPECT_EQ(kept.status, MessageSendStatus::successful);
  ASSERT_TRUE(hears(bob, 1));
  EXPECT_EQ(bob.listener->received[0].content.remoteUrl,
            server_.relayUrl() + "/files/0123456789abcdef0123456789abcdef.jpg")
      << "the relay's address, resolved against the relay the receiver knows";
  EXPECT_EQ(bob.listener->received[0].content.localPath, "") << "the sender's path is not the receiver's";

  struct Case {
    const char* name;
    MessageContent content;
  };
  // The refused cases are a voice message that has only a local path and no address, and an image
  // whose address is on a different host.
  const std::vector<Case> refused = {
      {"a file on the sender's device only", MessageContent::makeVoice("/home/ann/voice/a.wav", 3)},
      {"a file on another host", MessageContent::makeImage("/home/ann/a.jpg", "http://127.0.0.2/im/files/a.jpg")},
  };
  for (const auto& testCase : refused) {
    const Message failed = send(*ann.messaging, "bob", testCase.content);
    EXPECT_EQ(failed.status, MessageSendStatus::failure) << testCase.name;
  }
  // The sentinel "end" is sent after the refused messages. If either refused message had arrived,
  // bob's second message would not be "end".
  send(*ann.messaging, "bob", MessageContent::makeText("end"));
  ASSERT_TRUE(hears(bob, 2));
  EXPECT_EQ(bob.listener->received[1].content.text, "end") << "nothing refused arrived";
}

// Bob's client is destroyed and rebuilt on the same folder. History, read state and the relay
// position must all carry over.
TEST_F(RelayMessagingTest, HistoryAndUnreadCountsSurviveARestart) {
  auto ann = connect("ann");
  {
    auto bob = connect("bob");
    for (const char* text : {"一", "二", "三"}) send(*ann.messaging, "bob", MessageContent::makeText(text));
    ASSERT_TRUE(hears(bob, 3));
    // Only the first of the three is marked read, which leaves two unread.
    bob.messaging->conversation("ann", ChatType::single, false)->markMessageAsRead(bob.listener->received[0].messageId);
  }
  // While bob's client is gone.
  send(*ann.messaging, "bob", MessageContent::makeText("四"));

  auto bob = connect("bob");
  ASSERT_TRUE(hears(bob, 1));
  // The predicate is never true, so this just runs the loop for 0.2 seconds to let any extra
  // delivery arrive before the count is checked.
  runUntil([] { return false; }, 0.2);
  // The three earlier messages were already taken by the previous client from this folder, so the
  // new client hears only the one sent while it was gone.
  ASSERT_EQ(bob.listener->received.size(), 1u) << "what the last client took does not come again";
  EXPECT_EQ(bob.listener->received[0].content.text, "四");

  const auto conversation = bob.messaging->conversation("ann", ChatType::single, false);
  ASSERT_TRUE(conversation);
  std::vector<std::string> history;
  for (const auto& message : conversation->loadMessages("", 10)) history.push_back(message.content.text);
  EXPECT_EQ(history, (std::vector<std::string>{"一", "二", "三", "四"}));
  // 3 = the two unread from the first batch plus the one received after the restart.
  EXPECT_EQ(conversation->unreadMessagesCount(), 3u);
  EXPECT_EQ(bob.messaging->conversations().size(), 1u);
}

// The relay injects the history with alternating senders. Each side then connects a fresh device
// and must see all four messages in the same order, with only the other side's two counted as
// unread.
TEST_F(RelayMessagingTest, ANewDeviceOfEitherSideShowsTheWholeConversationInOneOrder) {
  // As the demo history is sent: each side in turn, all within one millisecond.
  const struct {
    const char* from;
    const char* to;
    const char* text;
  } history[] = {{"bob", "ann", "一"}, {"ann", "bob", "二"}, {"bob", "ann", "三"}, {"ann", "bob", "四"}};
  for (const auto& [from, to, text] : history) {
    // sendSystemMessage is used here with ordinary users as the sender, so the history can be put
    // in place without any client.
    ASSERT_TRUE(server_.relay().sendSystemMessage(from, to, school::RelayMessage::textBody(text)));
  }
  // Each pass connects a first client for that user, so its folder holds nothing beforehand and
  // the whole conversation comes from the relay.
  for (const auto& [user, other] : {std::pair{"ann", "bob"}, std::pair{"bob", "ann"}}) {
    SCOPED_TRACE(user);
    auto device = connect(user);
    ASSERT_TRUE(hears(device, 4));
    const auto conversation = device.messaging->conversation(other, ChatType::single, false);
    ASSERT_TRUE(conversation);
    std::vector<std::string> texts;
    for (const auto& message : conversation->loadMessages("", 10)) texts.push_back(message.content.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"一", "二", "三", "四"}));
    // 2 = the four messages minus the two this user wrote.
    EXPECT_EQ(conversation->unreadMessagesCount(), 2u) << "what the user wrote is read";
    EXPECT_EQ(device.messaging->conversations().size(), 1u);
  }
}

// The relay sends ann's own message back to her. That copy must merge into the stored message, not
// add a second one or reach the listener.
TEST_F(RelayMessagingTest, AMessageSentHereComesBackOnceAndTakesTheRelaysPlace) {
  auto ann = connect("ann");
  const Message sent = send(*ann.messaging, "bob", MessageContent::makeText("在吗"));
  const auto conversation = ann.messaging->conversation("bob", ChatType::single, false);
  // A nonzero serviceSequence on the stored message shows the relay's copy has been merged into
  // it.
  ASSERT_TRUE(runUntil([&] { return conversation->latestMessage()->serviceSequence != 0; }));
  EXPECT_EQ(conversation->loadMessages("", 10).size(), 1u);
  EXPECT_TRUE(ann.listener->received.empty()) << "nothing new to hear";
  EXPECT_EQ(conversation->latestMessage()->messageId, sent.messageId);
}

TEST_F(RelayMessagingTest, GroupChatAndCommands) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  auto cat = connect("cat");
  // fetchGroupsFromServer blocks, so it runs off the main thread; it also fills the local group
  // store checked next.
  const auto groups = test_support::offMainThread([&] { return bob.messaging->fetchGroupsFromServer(); });
  ASSERT_TRUE(groups.ok());
  ASSERT_EQ(bob.messaging->groupsFromLocalDatabase().size(), 1u);
  EXPECT_EQ(bob.messaging->group("g1")->members, (std::vector<std::string>{"ann", "bob", "cat"}));

  send(*bob.messaging, "g1", MessageContent::makeText("家长会改到周五"), ChatType::group);
  // A command goes straight to ann, with a group_id entry in its parameters.
  send(*bob.messaging, "ann", MessageContent::makeCommand("10002", {{"group_id", "g1"}}));
  ASSERT_TRUE(hears(ann, 1));
  ASSERT_TRUE(hears(cat, 1));
  // Commands come through commandMessagesReceived, not messagesReceived, so they need their own
  // wait.
  ASSERT_TRUE(runUntil([&] { return !ann.listener->commands.empty(); }));

  EXPECT_EQ(cat.messaging->conversation("g1", ChatType::group, false)->unreadMessagesCount(), 1u);
  // Asking for "g1" as a single chat still returns the group conversation that the incoming group
  // message created.
  EXPECT_EQ(ann.messaging->conversation("g1", ChatType::single, false)->type(), ChatType::group);
  EXPECT_EQ(ann.listener->commands[0].content.action, "10002");
  // Bob sent ann only the command, so no conversation with bob exists on ann's side.
  EXPECT_FALSE(ann.messaging->conversation("bob", ChatType::single, false)) << "commands are not kept";
}

// A system message from a non-user sender opens a conversation of its own, and a client that was
// never logged in is refused for a wrong password and for a reserved name.
TEST_F(RelayMessagingTest, SystemMessagesAndRefusedLogins) {
  auto bob = connect("bob");
  ASSERT_TRUE(server_.relay().sendSystemMessage("kindergarten", "bob", school::RelayMessage::textBody("放假通知"),
                                                {{"code", "101"}, {"flag", "0"}, {"res", "7"}, {"title", "放假"}}));
  ASSERT_TRUE(hears(bob, 1));
  EXPECT_EQ(bob.listener->received[0].from, "kindergarten");
  EXPECT_EQ(bob.messaging->conversation("kindergarten", ChatType::single, false)->unreadMessagesCount(), 1u);

  // The stranger has its own folder and never logs in successfully, so it still reports not logged
  // in at the end.
  RelayMessaging stranger(transportOptions("stranger"), folder_ / "stranger");
  stranger.start(appKey, "pmr_production");
  EXPECT_EQ(test_support::offMainThread([&] { return stranger.login("ann", "wrong"); }).error().code,
            MessagingErrorCode::authenticationFailed);
  EXPECT_EQ(test_support::offMainThread([&] { return stranger.login("user", "x"); }).error().code,
            MessagingErrorCode::reservedUserName);
  EXPECT_FALSE(stranger.isLoggedIn());
}

// Ann's do-not-disturb change is stored for ann alone. Bob, connected later, still reads the off
// value.
TEST_F(RelayMessagingTest, PushOptionsAreTheUsersOwn) {
  auto ann = connect("ann");
  ASSERT_TRUE(test_support::offMainThread(
      [&] { return ann.messaging->updatePushOptions({PushOptions::NoDisturbStatus::allDay}); }));
  auto bob = connect("bob");
  EXPECT_EQ(
      test_support::offMainThread([&] { return bob.messaging->fetchPushOptionsFromServer(); }).value().noDisturbStatus,
      PushOptions::NoDisturbStatus::off);
  EXPECT_EQ(
      test_support::offMainThread([&] { return ann.messaging->fetchPushOptionsFromServer(); }).value().noDisturbStatus,
      PushOptions::NoDisturbStatus::allDay);
}

// Two messages from ann reach bob. Bob acknowledges only the first, and ann must record exactly
// that one as read.
TEST_F(RelayMessagingTest, AReadReceiptReachesTheSender) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  const Message first = send(*ann.messaging, "bob", MessageContent::makeText("收到吗"));
  const Message second = send(*ann.messaging, "bob", MessageContent::makeText("第二条"));
  ASSERT_TRUE(hears(bob, 2));

  // Only the conversation's other side can mark a message read: cat names ann's message too.
  const auto catToken = server_.relay().login(appKey, "cat", passwordOf("cat"));
  ASSERT_TRUE(catToken.ok());
  ASSERT_TRUE(server_.relay().sendReadAck(catToken.value(), "ann", second.messageId));

  // received[0] is ann's first message, since send waited for each completion in order.
  bob.messaging->sendReadAck(bob.listener->received[0]);
  ASSERT_TRUE(runUntil([&] { return !ann.listener->readAcked.empty(); }));
  // Keeps the loop running for 0.2 seconds after the first ack so that a stray ack, such as cat's,
  // would show up in the count.
  runUntil([] { return false; }, 0.2);
  ASSERT_EQ(ann.listener->readAcked.size(), 1u);
  EXPECT_EQ(ann.listener->readAcked[0].messageId, first.messageId);
  EXPECT_TRUE(ann.listener->readAcked[0].isReadAcked);
  EXPECT_FALSE(ann.listener->calledElsewhere);

  const auto history = ann.messaging->conversation("bob", ChatType::single, false)->loadMessages("", 10);
  ASSERT_EQ(history.size(), 2u);
  // loadMessages returns the oldest first, so history[0] is the first message.
  EXPECT_TRUE(history[0].isReadAcked) << "kept as read";
  EXPECT_FALSE(history[1].isReadAcked);
}

// Bob acknowledges a group message and a message he wrote himself; neither may produce a read
// receipt at ann.
TEST_F(RelayMessagingTest, ReceiptsForGroupAndOwnMessagesAreNotSent) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  const Message own = send(*bob.messaging, "ann", MessageContent::makeText("我发的"));
  send(*ann.messaging, "g1", MessageContent::makeText("群里"), ChatType::group);
  ASSERT_TRUE(hears(bob, 1));
  ASSERT_TRUE(hears(ann, 1));

  // Bob's only received message is ann's group message, since bob's own message to ann is not
  // heard by bob.
  bob.messaging->sendReadAck(bob.listener->received[0]);
  bob.messaging->sendReadAck(own);
  // The predicate is never true; 0.3 seconds gives any receipt a chance to arrive before the empty
  // check.
  runUntil([] { return false; }, 0.3);
  EXPECT_TRUE(ann.listener->readAcked.empty());
}

// A message that failed during an outage is resent under the same id once the relay is back. It
// becomes the same stored message and reaches bob, and a second resend is refused.
TEST_F(RelayMessagingTest, AFailedMessageIsSentAgainAfterTheRelayWasDown) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  // Stopped before sending, so the send completes with failure and the stored message keeps that
  // status.
  server_.stop();
  const Message failed = send(*ann.messaging, "bob", MessageContent::makeText("在吗"));
  EXPECT_EQ(failed.status, MessageSendStatus::failure);
  const auto atAnn = ann.messaging->conversation("bob", ChatType::single, false);
  EXPECT_EQ(atAnn->latestMessage()->status, MessageSendStatus::failure);

  server_.restart();
  std::optional<Message> resent;
  std::optional<MessagingResult<>> result;
  ann.messaging->resendMessage(failed.messageId, [&](const Message& message, const MessagingResult<>& r) {
    resent = message;
    result = r;
  });
  // The status changes to delivering inside resendMessage itself, before the loop runs the
  // request.
  EXPECT_EQ(atAnn->latestMessage()->status, MessageSendStatus::delivering) << "delivering while it goes";
  ASSERT_TRUE(runUntil([&] { return resent.has_value(); }));
  EXPECT_TRUE(result && *result);
  EXPECT_EQ(resent->status, MessageSendStatus::successful);
  EXPECT_EQ(atAnn->latestMessage()->status, MessageSendStatus::successful);
  // The resend updated the stored record rather than adding a new one.
  EXPECT_EQ(atAnn->loadMessages("", 10).size(), 1u) << "the same message, not a copy";

  // Bob's failed poll waits on the fixture's manual clock, so without this advance bob would not
  // poll again within the wait below.
  clock_->advance(60);  // bob's poll pause after the outage
  ASSERT_TRUE(hears(bob, 1));
  // The receiver gets the message under the id the sender gave it.
  EXPECT_EQ(bob.listener->received[0].messageId, failed.messageId);

  // A message that went is not sent twice.
  result.reset();
  // The message already went successfully, so resending it fails with invalidMessage.
  ann.messaging->resendMessage(failed.messageId, [&](const Message&, const MessagingResult<>& r) { result = r; });
  ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
  ASSERT_FALSE(*result);
  EXPECT_EQ(result->error().code, MessagingErrorCode::invalidMessage);
}

// Files given only by a local path on ann's side are delivered to bob as a download into bob's own
// folder, with a relay "/files/" address and the same bytes.
TEST_F(RelayMessagingTest, APictureAndAVoiceMessageArriveAsTheReceiversOwnFiles) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  const auto annPhotos = folder_ / "ann-photos";
  std::filesystem::create_directories(annPhotos);
  const std::string picture("\xff\xd8\xff picture", 11);
  const std::string voice("RIFF voice");
  std::ofstream(annPhotos / "a.jpg", std::ios::binary) << picture;
  std::ofstream(annPhotos / "b.wav", std::ios::binary) << voice;

  // Only a local path is given, yet the test expects a relay address at bob, so the file's bytes
  // travel through the relay.
  const Message sentPicture = send(*ann.messaging, "bob", MessageContent::makeImage((annPhotos / "a.jpg").string()));
  const Message sentVoice = send(*ann.messaging, "bob", MessageContent::makeVoice((annPhotos / "b.wav").string(), 3));
  ASSERT_EQ(sentPicture.status, MessageSendStatus::successful);
  ASSERT_EQ(sentVoice.status, MessageSendStatus::successful);
  // Only a file the service keeps travels: an address elsewhere is refused and never reaches bob.
  const Message elsewhere =
      send(*ann.messaging, "bob", MessageContent::makeImage("", "http://elsewhere.test/im/files/x.jpg"));
  EXPECT_EQ(elsewhere.status, MessageSendStatus::failure);
  ASSERT_TRUE(hears(bob, 2));

  const std::vector<std::pair<Message, std::string>> arrivals = {{bob.listener->received[0], picture},
                                                                 {bob.listener->received[1], voice}};
  for (const auto& [message, bytes] : arrivals) {
    const std::filesystem::path file = message.content.localPath;
    // Each arrived file is under folder_/"bob", the receiving client's own folder.
    EXPECT_TRUE(file.string().starts_with((folder_ / "bob").string())) << file << " is bob's own";
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file and compares it byte for byte with what ann wrote.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_TRUE(message.content.remoteUrl.starts_with(server_.relayUrl() + "/files/")) << message.content.remoteUrl;
  }
  // The voice message's duration of 3 seconds given by the sender arrives unchanged.
  EXPECT_EQ(bob.listener->received[1].content.durationSeconds, 3);
  EXPECT_EQ(bob.listener->received.size(), 2u);

  const auto kept = bob.messaging->conversation("ann", ChatType::single, false)->loadMessages("", 10);
  ASSERT_EQ(kept.size(), 2u);
  // The stored message points at the same downloaded file the listener was given.
  EXPECT_EQ(kept[0].content.localPath, bob.listener->received[0].content.localPath) << "kept with the file";
}

// The photo browser loads a chat's picture by its address through the image loader: lent the
// receiver's session, the loader is let in as the client was when it fetched the file.
TEST_F(RelayMessagingTest, AReceivedPictureLoadsThroughAnImageLoaderLentTheReceiversSession) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  const auto picture = folder_ / "a.png";
  ASSERT_TRUE(
      kit::writeFileAtomically(picture, kit::Image::filled(kit::Color::rgb(0, 0, 255), {8, 8})->pngData()).ok());
  send(*ann.messaging, "bob", MessageContent::makeImage(picture.string()));
  ASSERT_TRUE(hears(bob, 1));
  const std::string address = bob.listener->received[0].content.remoteUrl;

  const struct {
    const char* name;
    std::shared_ptr<const RequestCredentials> credentials;
    bool loads;
  } loaders[] = {{"plain", nullptr, false}, {"lent-bobs-session", bob.messaging, true}};
  for (const auto& each : loaders) {
    SCOPED_TRACE(each.name);
    // Each case has its own cache folder, so one loader's cached result cannot serve the other.
    const auto loader = std::make_shared<CachingImageLoader>(folder_ / "caches" / each.name);
    // A null credentials pointer leaves the loader without a session; the bob case passes bob's
    // RelayMessaging as the credentials source.
    loader->setCredentials(each.credentials);
    const auto view = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 8, 8});
    std::optional<bool> loaded;
    loader->setImage(
        *view, address, nullptr,
        [&](const kit::Result<std::shared_ptr<kit::Image>>& image, const std::string&) { loaded = image && *image; });
    ASSERT_TRUE(runUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, each.loads);
    // The view gets an image only when the load succeeded.
    EXPECT_EQ(view->image() != nullptr, each.loads);
  }
}

// authorize adds a Bearer header only for a logged-in client and a URL under the relay's own
// /files/ path. Another host, another relay path and a name that climbs out of the folder all go
// without it.
TEST_F(RelayMessagingTest, TheSessionGoesOnlyWithFetchesOfTheRelaysFiles) {
  auto bob = connect("bob");
  auto cat = connect("cat");
  // Cat is logged out before the checks, so the last case has no session to lend.
  ASSERT_TRUE(test_support::offMainThread([&] { return cat.messaging->logout(false); }));
  const std::string file = server_.relayUrl() + "/files/0123abcd.jpg";
  const struct {
    const char* name;
    const RequestCredentials* lender;
    std::string url;
    bool authorized;
  } cases[] = {
      {"a file of the relay", bob.messaging.get(), file, true},
      {"the same path on another host", bob.messaging.get(), "http://elsewhere.test/im/files/0123abcd.jpg", false},
      {"another request of the relay", bob.messaging.get(), server_.relayUrl() + "/messages", false},
      {"a name that leaves the folder", bob.messaging.get(), server_.relayUrl() + "/files/../groups", false},
      {"a client logged out", cat.messaging.get(), file, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    kit::UrlRequest request;
    request.url = each.url;
    // authorize adds an Authorization header to the request or leaves the request unchanged.
    each.lender->authorize(request);
    const auto authorization = request.headers.value("Authorization");
    EXPECT_EQ(authorization.has_value(), each.authorized);
    // When the header is absent, value_or supplies "Bearer ", so the prefix check passes and only
    // the presence check above decides the case.
    EXPECT_TRUE(authorization.value_or("Bearer ").starts_with("Bearer ")) << *authorization;
  }
}

// A blocking call made on a plain worker thread completes while the test thread keeps the main
// loop running. The worker is joined only after it signals done.
TEST_F(RelayMessagingTest, BlockingCallsWorkFromAnotherThreadToo) {
  auto ann = connect("ann");
  std::optional<kit::Result<std::vector<Group>, MessagingError>> groups;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    groups = ann.messaging->fetchGroupsFromServer();
    done = true;
  });
  // Pumps the main loop, up to the default 10 seconds, while the worker is blocked in
  // fetchGroupsFromServer.
  runUntil([&] { return done.load(); });
  worker.join();
  ASSERT_TRUE(groups && groups->ok());
  // One group: the fixture's relay has only g1.
  EXPECT_EQ(groups->value().size(), 1u);
}

}  // namespace
}  // namespace services::test
