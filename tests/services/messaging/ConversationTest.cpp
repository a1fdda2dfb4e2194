#include <string>
#include <vector>

#include "tests/services/messaging/MessagingFixture.h"

namespace services::test {
namespace {

class MessagingConversationTest : public MessagingFixture {
 protected:
  // `count` texts "m0", "m1", ... from ann to bob; the clock moves only every other message, so
  // pairs share a time stamp.
  void annSends(int count) {
    for (int i = 0; i < count; ++i) {
      if (i % 2 == 0) clock_->advance(1);
      send(*ann_.messaging, "bob", MessageContent::makeText("m" + std::to_string(i)));
    }
  }

  static std::vector<std::string> textsOf(const std::vector<Message>& messages) {
    std::vector<std::string> texts;
    for (const auto& message : messages) texts.push_back(message.content.text);
    return texts;
  }

  Client ann_ = connect("ann");
  Client bob_ = connect("bob");
};

TEST_F(MessagingConversationTest, PagesOlderMessagesFromAMessageId) {
  annSends(15);
  const auto conversation = bob_.messaging->conversation("ann", ChatType::single, false);

  const auto newest = conversation->loadMessages("", 10);
  ASSERT_EQ(textsOf(newest),
            (std::vector<std::string>{"m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12", "m13", "m14"}));

  const auto older = conversation->loadMessages(newest.front().messageId, 10);
  EXPECT_EQ(textsOf(older), (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4"}));
  EXPECT_TRUE(conversation->loadMessages(older.front().messageId, 10).empty());
  EXPECT_EQ(textsOf(conversation->loadMessages(newest.back().messageId, 2)), (std::vector<std::string>{"m12", "m13"}));
  EXPECT_TRUE(conversation->loadMessages("no-such-message", 10).empty());
}

TEST_F(MessagingConversationTest, ConversationsSurviveARestartOfTheClient) {
  annSends(2);
  bob_.messaging->conversation("ann", ChatType::single, false)->setExt({{"subject", "家长群"}});
  bob_ = {};

  auto restarted = connect("bob");

  const auto conversations = restarted.messaging->conversations();
  ASSERT_EQ(conversations.size(), 1u);
  EXPECT_EQ(conversations.front()->chatter(), "ann");
  EXPECT_EQ(conversations.front()->unreadMessagesCount(), 2u);
  EXPECT_EQ(conversations.front()->latestMessage()->content.text, "m1");
  EXPECT_EQ(conversations.front()->ext(), (kit::Value{{"subject", "家长群"}}));
  EXPECT_EQ(textsOf(conversations.front()->loadMessages("", 10)), (std::vector<std::string>{"m0", "m1"}));
}

TEST_F(MessagingConversationTest, EachUserSeesOnlyTheirOwnConversations) {
  annSends(1);
  ASSERT_TRUE(bob_.messaging->logout(false));
  ASSERT_TRUE(bob_.messaging->login("cat", passwordOf("cat")));

  EXPECT_EQ(bob_.messaging->currentUserName(), "cat");
  EXPECT_TRUE(bob_.messaging->conversations().empty());
}

TEST_F(MessagingConversationTest, GettingAConversationCreatesItOnlyWhenAsked) {
  EXPECT_FALSE(bob_.messaging->conversation("cat", ChatType::single, false));

  const auto created = bob_.messaging->conversation("cat", ChatType::single, true);
  const auto again = bob_.messaging->conversation("cat", ChatType::group, true);
  runLoop();

  ASSERT_TRUE(created);
  EXPECT_EQ(again->type(), ChatType::single);
  EXPECT_FALSE(created->latestMessage());
  EXPECT_EQ(bob_.messaging->conversations().size(), 1u);
  EXPECT_EQ(bob_.listener->listChanges, 1);
}

TEST_F(MessagingConversationTest, TheExtensionIsReplacedOnlyByADictionary) {
  const auto conversation = bob_.messaging->conversation("cat", ChatType::group, true);

  EXPECT_TRUE(conversation->setExt({{"subject", "小一班"}, {"kHaveAtMessage", true}}));
  EXPECT_TRUE(conversation->setExt({{"subject", "小一班"}}));
  EXPECT_FALSE(conversation->setExt(kit::Value::array({"subject"})));

  EXPECT_EQ(conversation->ext(), (kit::Value{{"subject", "小一班"}}));
}

TEST_F(MessagingConversationTest, RemovingMessagesLeavesTheConversation) {
  annSends(3);
  const auto conversation = bob_.messaging->conversation("ann", ChatType::single, false);

  conversation->removeMessage(conversation->latestMessage()->messageId);
  EXPECT_EQ(conversation->latestMessage()->content.text, "m1");
  EXPECT_EQ(conversation->unreadMessagesCount(), 2u);

  conversation->removeAllMessages();
  EXPECT_FALSE(conversation->latestMessage());
  EXPECT_EQ(conversation->unreadMessagesCount(), 0u);
  EXPECT_EQ(bob_.messaging->conversations().size(), 1u);
}

TEST_F(MessagingConversationTest, RemovingConversationsKeepsTheirMessagesOnlyWhenAsked) {
  for (const bool withMessages : {false, true}) {
    SCOPED_TRACE(withMessages ? "with messages" : "without messages");
    annSends(2);
    const int changesBefore = bob_.listener->listChanges;

    bob_.messaging->removeConversations({"ann", "nobody"}, withMessages);
    runLoop();

    EXPECT_TRUE(bob_.messaging->conversations().empty());
    EXPECT_EQ(bob_.listener->listChanges, changesBefore + 1);
    const auto back = bob_.messaging->conversation("ann", ChatType::single, true);
    EXPECT_EQ(back->loadMessages("", 10).size(), withMessages ? 0u : 2u);
    bob_.messaging->removeConversations({"ann"}, true);
  }
}

TEST_F(MessagingConversationTest, CountsTheUnreadMessagesOfAllConversationsTogether) {
  annSends(3);
  auto cat = connect("cat");
  send(*cat.messaging, "bob", MessageContent::makeText("c"));
  send(*bob_.messaging, "cat", MessageContent::makeText("own"));
  EXPECT_EQ(bob_.messaging->unreadMessagesCount(), 4u);

  bob_.messaging->conversation("ann", ChatType::single, false)->markAllMessagesAsRead();
  EXPECT_EQ(bob_.messaging->unreadMessagesCount(), 1u);
  bob_.messaging->removeConversations({"cat"}, true);
  EXPECT_EQ(bob_.messaging->unreadMessagesCount(), 0u);

  annSends(1);
  ASSERT_TRUE(bob_.messaging->logout(false));
  EXPECT_EQ(bob_.messaging->unreadMessagesCount(), 0u);
}

TEST_F(MessagingConversationTest, AConversationOfALoggedOutUserAnswersNothing) {
  annSends(1);
  const auto conversation = bob_.messaging->conversation("ann", ChatType::single, false);

  ASSERT_TRUE(bob_.messaging->logout(false));

  EXPECT_FALSE(conversation->latestMessage());
  EXPECT_EQ(conversation->unreadMessagesCount(), 0u);
  EXPECT_FALSE(conversation->setExt({{"subject", "x"}}));
  EXPECT_TRUE(bob_.messaging->conversations().empty());
}

}  // namespace
}  // namespace services::test
