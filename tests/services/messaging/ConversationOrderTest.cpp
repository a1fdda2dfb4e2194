#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/data/LockedStore.h"
#include "services/messaging/ConversationStore.h"
#include "tests/support/TempFolder.h"

namespace services::test {
namespace {

constexpr std::int64_t kSameMillisecond = 1'700'000'000'000;

// A text from the school's channel, placed by the service at `serviceSequence`.
Message channelText(const std::string& text, std::int64_t serviceSequence, std::int64_t timestamp = kSameMillisecond) {
  Message message;
  message.messageId = "id-" + text;
  message.from = "kindergarten";
  message.to = "ann";
  message.conversationId = "kindergarten";
  message.content = MessageContent::makeText(text);
  message.timestamp = timestamp;
  message.serviceSequence = serviceSequence;
  return message;
}

std::vector<std::string> textsOf(const std::vector<Message>& messages) {
  std::vector<std::string> texts;
  for (const auto& message : messages) texts.push_back(message.content.text);
  return texts;
}

// Two devices of one user that took the same messages in different orders list them alike.
class ConversationOrderTest : public ::testing::Test {
 protected:
  std::shared_ptr<ConversationStore> deviceTaking(const std::vector<Message>& arrivals) {
    auto store = std::make_shared<ConversationStore>(
        std::shared_ptr<kit::LockedStore>(kit::LockedStore::open((folder_ / std::to_string(++devices_)).string())));
    for (const auto& message : arrivals) EXPECT_TRUE(store->addMessage(message).added);
    return store;
  }

  test_support::TempFolder folder_{"conversation-order"};
  int devices_ = 0;
};

TEST_F(ConversationOrderTest, MessagesOfOneMillisecondFollowTheServicesOrderWhateverTheirArrival) {
  const Message courses = channelText("课程安排", 5);
  const Message circle = channelText("校园圈", 6);
  const Message earlier = channelText("亲子任务", 9, kSameMillisecond - 1);
  const std::vector<std::vector<Message>> arrivals = {{earlier, courses, circle}, {circle, courses, earlier}};
  for (const auto& arrival : arrivals) {
    SCOPED_TRACE(textsOf(arrival).front() + " first");
    const auto store = deviceTaking(arrival);
    EXPECT_EQ(textsOf(store->messagesBefore("kindergarten", "", 10)),
              (std::vector<std::string>{"亲子任务", "课程安排", "校园圈"}));
    EXPECT_EQ(store->latestMessage("kindergarten")->content.text, "校园圈");
    EXPECT_EQ(textsOf(store->messagesBefore("kindergarten", circle.messageId, 1)), std::vector<std::string>{"课程安排"})
        << "a page ends where the order puts its anchor";
  }
}

TEST_F(ConversationOrderTest, AMessageSentHereTakesItsPlaceWhenTheServiceHandsItBack) {
  Message mine = channelText("我的回复", 0);
  mine.conversationId = "bob";
  Message theirs = channelText("对方的话", 7);
  theirs.conversationId = "bob";
  const auto store = deviceTaking({mine, theirs});
  ASSERT_EQ(textsOf(store->messagesBefore("bob", "", 10)), (std::vector<std::string>{"我的回复", "对方的话"}));

  mine.serviceSequence = 8;
  EXPECT_FALSE(store->addMessage(mine).added) << "kept once";
  EXPECT_EQ(textsOf(store->messagesBefore("bob", "", 10)), (std::vector<std::string>{"对方的话", "我的回复"}));
  EXPECT_EQ(store->message(mine.messageId)->serviceSequence, 8);
}

}  // namespace
}  // namespace services::test
