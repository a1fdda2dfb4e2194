#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Files.h"
#include "services/messaging/MessagingInbox.h"
#include "tests/services/messaging/MessagingFixture.h"

namespace services::test {
namespace {

using MessagingChatTest = MessagingFixture;

TEST_F(MessagingChatTest, TextReachesTheOtherUserAsUnreadLatestMessage) {
  auto ann = connect("ann");
  auto bob = connect("bob");

  const auto sent = send(*ann.messaging, "bob", MessageContent::makeText("你好"));

  ASSERT_TRUE(sent.result);
  EXPECT_EQ(sent.message.from, "ann");
  EXPECT_EQ(sent.message.status, MessageSendStatus::successful);
  ASSERT_EQ(bob.listener->received.size(), 1u);
  const Message& arrived = bob.listener->received.front();
  EXPECT_EQ(arrived.messageId, sent.message.messageId);
  EXPECT_EQ(arrived.from, "ann");
  EXPECT_EQ(arrived.to, "bob");
  EXPECT_EQ(arrived.conversationId, "ann");
  EXPECT_EQ(arrived.content.text, "你好");
  EXPECT_EQ(arrived.timestamp, sent.message.timestamp);

  const auto atBob = bob.messaging->conversation("ann", ChatType::single, false);
  ASSERT_TRUE(atBob);
  EXPECT_EQ(atBob->unreadMessagesCount(), 1u);
  EXPECT_EQ(atBob->latestMessage()->content.text, "你好");
  EXPECT_EQ(bob.listener->listChanges, 1);

  const auto atAnn = ann.messaging->conversation("bob", ChatType::single, false);
  ASSERT_TRUE(atAnn);
  EXPECT_EQ(atAnn->unreadMessagesCount(), 0u);
  EXPECT_EQ(atAnn->latestMessage()->status, MessageSendStatus::successful);
  EXPECT_TRUE(ann.listener->received.empty());
}

TEST_F(MessagingChatTest, MarkingReadLowersTheUnreadCount) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  for (const char* text : {"one", "two", "three"}) send(*ann.messaging, "bob", MessageContent::makeText(text));
  const auto conversation = bob.messaging->conversation("ann", ChatType::single, false);
  ASSERT_EQ(conversation->unreadMessagesCount(), 3u);

  conversation->markMessageAsRead(bob.listener->received.at(1).messageId);
  conversation->markMessageAsRead("no-such-message");
  EXPECT_EQ(conversation->unreadMessagesCount(), 2u);

  conversation->markAllMessagesAsRead();
  EXPECT_EQ(conversation->unreadMessagesCount(), 0u);
  EXPECT_TRUE(conversation->loadMessages("", 10).back().isRead);
}

// What the receiver gets is what was sent, but for where its file lies on the device.
MessageContent withoutLocalFile(MessageContent content) {
  content.localPath.clear();
  if (content.remoteUrl.starts_with(MessagingHub::attachmentScheme)) content.remoteUrl.clear();
  return content;
}

TEST_F(MessagingChatTest, EveryKindOfContentArrivesAsSent) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  const auto photo = folder_ / "ann-photos" / "a.jpg";
  const auto voice = folder_ / "ann-voice" / "a.wav";
  ASSERT_TRUE(kit::writeFileAtomically(photo, std::string_view("jpeg bytes")).ok());
  ASSERT_TRUE(kit::writeFileAtomically(voice, std::string_view("wave bytes")).ok());
  const std::vector<MessageContent> contents = {
      MessageContent::makeText("", {{"em_expression_id", "em1001"}, {"em_is_big_expression", true}}),
      MessageContent::makeImage(photo.string(), "http://img/a.jpg"),
      MessageContent::makeVoice(voice.string(), 7),
      MessageContent::makeLocation(31.23, 121.47, "上海市"),
  };
  for (const auto& content : contents) {
    const auto sent = send(*ann.messaging, "bob", content);
    ASSERT_TRUE(sent.result);
    ASSERT_FALSE(bob.listener->received.empty());
    const auto& received = bob.listener->received.back().content;
    EXPECT_EQ(withoutLocalFile(received), withoutLocalFile(content));
    EXPECT_EQ(withoutLocalFile(bob.messaging->conversation("ann", ChatType::single, false)->latestMessage()->content),
              withoutLocalFile(content));
    EXPECT_NE(received.localPath, content.localPath.empty() ? "-" : content.localPath);
  }
}

// The sender's own path means nothing on the receiver's device: the hub keeps the file and each
// receiver fetches its own copy, as the relay does; no one else can fetch it.
TEST_F(MessagingChatTest, AFileReachesTheReceiverAsItsOwnCopyOnly) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  const auto voice = folder_ / "ann-voice" / "hello.wav";
  ASSERT_TRUE(kit::writeFileAtomically(voice, std::string_view("wave bytes")).ok());

  ASSERT_TRUE(send(*ann.messaging, "bob", MessageContent::makeVoice(voice.string(), 2)).result);
  ASSERT_EQ(bob.listener->received.size(), 1u);
  const auto& content = bob.listener->received.back().content;
  EXPECT_TRUE(content.remoteUrl.starts_with(MessagingHub::attachmentScheme));
  EXPECT_NE(content.localPath, voice.string());
  EXPECT_TRUE(content.localPath.starts_with((folder_ / "bob").string()));
  EXPECT_EQ(kit::readFile(content.localPath), kit::readFile(voice));
  EXPECT_TRUE(hub_->attachment("bob", content.remoteUrl));
  EXPECT_FALSE(hub_->attachment("cat", content.remoteUrl));

  // A file the sender cannot read is refused at once.
  const auto gone = send(*ann.messaging, "bob", MessageContent::makeVoice((folder_ / "none.wav").string(), 2));
  ASSERT_FALSE(gone.result);
  EXPECT_EQ(gone.result.error().code, MessagingErrorCode::invalidMessage);
}

TEST_F(MessagingChatTest, InvalidContentIsRefusedAndNothingIsDelivered) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  struct Case {
    const char* name;
    MessageContent content;
  };
  const std::vector<Case> cases = {
      {"image without a file", MessageContent::makeImage("")},
      {"latitude off the globe", MessageContent::makeLocation(91, 0, "")},
      {"command without action", MessageContent::makeCommand("")},
      {"extension not a dictionary", MessageContent::makeText("hi", kit::Value::array({1}))},
  };
  for (const auto& testCase : cases) {
    const auto sent = send(*ann.messaging, "bob", testCase.content);
    ASSERT_FALSE(sent.result) << testCase.name;
    EXPECT_EQ(sent.result.error().code, MessagingErrorCode::invalidMessage) << testCase.name;
    EXPECT_EQ(sent.message.status, MessageSendStatus::failure) << testCase.name;
  }
  EXPECT_TRUE(bob.listener->received.empty());
  EXPECT_TRUE(bob.messaging->conversations().empty());
}

TEST_F(MessagingChatTest, AMessageTheServiceRefusesIsKeptAsFailed) {
  auto ann = connect("ann");

  const auto sent = send(*ann.messaging, "nobody", MessageContent::makeText("hello?"));

  ASSERT_FALSE(sent.result);
  EXPECT_EQ(sent.result.error().code, MessagingErrorCode::recipientNotFound);
  EXPECT_EQ(sent.message.status, MessageSendStatus::failure);
  const auto kept = ann.messaging->conversation("nobody", ChatType::single, false);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->latestMessage()->status, MessageSendStatus::failure);
}

TEST_F(MessagingChatTest, AResentMessageThatFailsAgainStaysFailed) {
  auto ann = connect("ann");
  const auto sent = send(*ann.messaging, "nobody", MessageContent::makeText("hello?"));

  std::optional<MessagingResult<>> resent;
  ann.messaging->resendMessage(sent.message.messageId,
                               [&](const Message&, const MessagingResult<>& result) { resent = result; });
  runLoop();
  ASSERT_TRUE(resent && !*resent);
  EXPECT_EQ(resent->error().code, MessagingErrorCode::recipientNotFound);
  const auto kept = ann.messaging->conversation("nobody", ChatType::single, false)->loadMessages("", 10);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].status, MessageSendStatus::failure);
}

TEST_F(MessagingChatTest, AReadReceiptWaitsForTheSendersNextLogin) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  const auto sent = send(*ann.messaging, "bob", MessageContent::makeText("read me"));
  ann = {};  // ann's client goes away

  ASSERT_EQ(bob.listener->received.size(), 1u);
  bob.messaging->sendReadAck(bob.listener->received[0]);
  ann = connect("ann");
  runLoop();

  ASSERT_EQ(ann.listener->readAcked.size(), 1u);
  EXPECT_EQ(ann.listener->readAcked[0].messageId, sent.message.messageId);
  EXPECT_TRUE(ann.messaging->conversation("bob", ChatType::single, false)->latestMessage()->isReadAcked);
}

TEST_F(MessagingChatTest, CommandMessagesReachTheListenerAndAreNotKept) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  const kit::Value ext = {{"req_acc_id", "7"}, {"req_username", "ann"}, {"remark", "hi"}};

  const auto sent = send(*ann.messaging, "bob", MessageContent::makeCommand("1001", ext));

  ASSERT_TRUE(sent.result);
  ASSERT_EQ(bob.listener->commands.size(), 1u);
  EXPECT_EQ(bob.listener->commands.front().content.action, "1001");
  EXPECT_EQ(bob.listener->commands.front().content.ext, ext);
  EXPECT_EQ(bob.listener->commands.front().from, "ann");
  EXPECT_TRUE(bob.listener->received.empty());
  EXPECT_TRUE(bob.messaging->conversations().empty());
  EXPECT_TRUE(ann.messaging->conversations().empty());
}

TEST_F(MessagingChatTest, MessagesToAnOfflineUserArriveAtTheirNextLogin) {
  auto ann = connect("ann");
  send(*ann.messaging, "bob", MessageContent::makeText("are you there?"));

  auto bob = connect("bob");

  ASSERT_EQ(bob.listener->received.size(), 1u);
  EXPECT_EQ(bob.listener->received.front().content.text, "are you there?");
  EXPECT_EQ(bob.messaging->conversation("ann", ChatType::single, false)->unreadMessagesCount(), 1u);
}

TEST_F(MessagingChatTest, ReservedSendersBelongToTheServiceAlone) {
  for (const char* reserved : {"admin", "kindergarten", "user"}) {
    EXPECT_FALSE(hub_->registerAccount(reserved, "secret")) << reserved;
    const auto client = makeClient("someone");
    const auto refused = client->login(reserved, "secret");
    ASSERT_FALSE(refused) << reserved;
    EXPECT_EQ(refused.error().code, MessagingErrorCode::reservedUserName) << reserved;
    EXPECT_FALSE(client->isLoggedIn());
  }

  auto bob = connect("bob");
  const kit::Value ext = {{"title", "通知"}, {"code", 205}, {"res", "12"}};
  ASSERT_TRUE(hub_->sendSystemMessage("kindergarten", "bob", MessageContent::makeText("明天放假", ext)));
  runLoop();

  ASSERT_EQ(bob.listener->received.size(), 1u);
  EXPECT_EQ(bob.listener->received.front().from, "kindergarten");
  EXPECT_EQ(bob.listener->received.front().content.ext, ext);
  EXPECT_EQ(bob.messaging->conversation("kindergarten", ChatType::single, false)->unreadMessagesCount(), 1u);
}

TEST_F(MessagingChatTest, TheHubStampsTheSenderWhateverTheClientClaims) {
  struct SilentInbox : MessagingInbox {
    void receive(const std::vector<Message>&) override {}
    void receive(const GroupEvent&) override {}
    void connectionChanged(ConnectionState) override {}
    void loggedInElsewhere() override {}
  };
  auto bob = connect("bob");
  const auto inbox = std::make_shared<SilentInbox>();
  const auto session = hub_->openSession(appKey, "cat", passwordOf("cat"), inbox, false);
  ASSERT_TRUE(session.ok());
  Message forged;
  forged.messageId = "forged-1";
  forged.from = "admin";
  forged.to = "bob";
  forged.content = MessageContent::makeText("系统消息");

  ASSERT_TRUE(hub_->send(session.value(), forged));
  runLoop();

  ASSERT_EQ(bob.listener->received.size(), 1u);
  EXPECT_EQ(bob.listener->received.front().from, "cat");
  EXPECT_EQ(bob.listener->received.front().conversationId, "cat");
  EXPECT_FALSE(bob.messaging->conversation("admin", ChatType::single, false));
}

}  // namespace
}  // namespace services::test
