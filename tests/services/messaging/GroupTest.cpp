#include <string>
#include <vector>

#include "tests/services/messaging/MessagingFixture.h"

namespace services::test {
namespace {

class MessagingGroupTest : public MessagingFixture {
 protected:
  MessagingGroupTest() { hub_->createGroup(Group{"g1", "小一班", "ann", {"bob", "cat"}}); }
};

TEST_F(MessagingGroupTest, AGroupMessageReachesEveryOtherMember) {
  auto ann = connect("ann");
  auto bob = connect("bob");
  auto cat = connect("cat");

  const auto sent = send(*ann.messaging, "g1", MessageContent::makeText("大家好"), ChatType::group);

  ASSERT_TRUE(sent.result);
  for (const auto* member : {&bob, &cat}) {
    ASSERT_EQ(member->listener->received.size(), 1u);
    const Message& arrived = member->listener->received.front();
    EXPECT_EQ(arrived.from, "ann");
    EXPECT_EQ(arrived.conversationId, "g1");
    EXPECT_EQ(arrived.chatType, ChatType::group);
    const auto conversation = member->messaging->conversation("g1", ChatType::group, false);
    ASSERT_TRUE(conversation);
    EXPECT_EQ(conversation->type(), ChatType::group);
    EXPECT_EQ(conversation->unreadMessagesCount(), 1u);
  }
  EXPECT_TRUE(ann.listener->received.empty());
  EXPECT_EQ(ann.messaging->conversation("g1", ChatType::group, false)->latestMessage()->content.text, "大家好");
}

TEST_F(MessagingGroupTest, OnlyMembersOfAnExistingGroupMaySpeak) {
  auto dan = connect("dan");
  struct Case {
    const char* to;
    ChatType chatType;
    MessagingErrorCode expected;
  };
  const std::vector<Case> cases = {
      {"g1", ChatType::group, MessagingErrorCode::notGroupMember},
      {"g9", ChatType::group, MessagingErrorCode::groupNotFound},
      {"g1", ChatType::chatRoom, MessagingErrorCode::unsupportedChatType},
  };
  for (const auto& testCase : cases) {
    const auto sent = send(*dan.messaging, testCase.to, MessageContent::makeText("hi"), testCase.chatType);
    ASSERT_FALSE(sent.result) << testCase.to;
    EXPECT_EQ(sent.result.error().code, testCase.expected) << testCase.to;
  }
}

TEST_F(MessagingGroupTest, GroupsComeFromTheServerAndStayOnTheDevice) {
  auto bob = connect("bob");
  EXPECT_TRUE(bob.messaging->groupsFromLocalDatabase().empty());

  const auto fetched = bob.messaging->fetchGroupsFromServer();

  ASSERT_TRUE(fetched.ok());
  const Group expected{"g1", "小一班", "ann", {"ann", "bob", "cat"}};
  EXPECT_EQ(fetched.value(), std::vector<Group>{expected});
  EXPECT_EQ(bob.messaging->groupsFromLocalDatabase(), std::vector<Group>{expected});
  EXPECT_EQ(bob.messaging->group("g1"), expected);
  EXPECT_FALSE(bob.messaging->group("g9"));
  EXPECT_TRUE(connect("dan").messaging->fetchGroupsFromServer().value().empty());
}

TEST_F(MessagingGroupTest, JoiningAndLeavingReachTheMemberAndTheDeviceCopy) {
  auto dan = connect("dan");

  ASSERT_TRUE(hub_->addGroupMember("g1", "dan"));
  runLoop();
  ASSERT_EQ(dan.listener->groupEvents.size(), 1u);
  EXPECT_EQ(dan.listener->groupEvents.back().kind, GroupEvent::Kind::joined);
  ASSERT_TRUE(dan.messaging->group("g1"));
  EXPECT_TRUE(dan.messaging->group("g1")->hasMember("dan"));

  ASSERT_TRUE(hub_->removeGroupMember("g1", "dan"));
  runLoop();
  ASSERT_EQ(dan.listener->groupEvents.size(), 2u);
  EXPECT_EQ(dan.listener->groupEvents.back().kind, GroupEvent::Kind::left);
  EXPECT_EQ(dan.listener->groupEvents.back().leaveReason, GroupEvent::LeaveReason::removed);
  EXPECT_FALSE(dan.messaging->group("g1"));
  EXPECT_FALSE(hub_->removeGroupMember("g1", "ann"));  // the owner stays
}

TEST_F(MessagingGroupTest, DissolvingAGroupTellsEveryMember) {
  auto bob = connect("bob");
  auto cat = connect("cat");

  ASSERT_TRUE(hub_->destroyGroup("g1"));
  runLoop();

  for (const auto* member : {&bob, &cat}) {
    ASSERT_EQ(member->listener->groupEvents.size(), 1u);
    EXPECT_EQ(member->listener->groupEvents.front().group.groupId, "g1");
    EXPECT_EQ(member->listener->groupEvents.front().leaveReason, GroupEvent::LeaveReason::destroyed);
  }
  EXPECT_EQ(send(*bob.messaging, "g1", MessageContent::makeText("hi"), ChatType::group).result.error().code,
            MessagingErrorCode::groupNotFound);
}

TEST_F(MessagingGroupTest, OtherGroupEventsReachOnlineUsers) {
  auto dan = connect("dan");
  GroupEvent invitation;
  invitation.kind = GroupEvent::Kind::invitation;
  invitation.group.groupId = "g1";
  invitation.userName = "ann";

  EXPECT_TRUE(hub_->announceGroupEvent("dan", invitation));
  EXPECT_FALSE(hub_->announceGroupEvent("cat", invitation));
  runLoop();

  ASSERT_EQ(dan.listener->groupEvents.size(), 1u);
  EXPECT_EQ(dan.listener->groupEvents.front().kind, GroupEvent::Kind::invitation);
  EXPECT_EQ(dan.listener->groupEvents.front().userName, "ann");
}

}  // namespace
}  // namespace services::test
