/*
 * Sends command messages into the shown shell and checks what it stores, counts and announces:
 * friend requests (1001), member removals (10003), member changes (10002) and any other command.
 * Commands arrive either from the service through sendFrom or from another account's own client
 * through sendAs. The tests check that an account may act only for itself, or on a group it
 * belongs to. SetUp scripts the group look-ups, caches the user and shows the shell before each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "chat/friends/FriendRequest.h"
#include "chat/groups/GroupChatUser.h"
#include "core/records/UserModel.h"
#include "kit/foundation/RunLoop.h"
#include "services/messaging/MessagingHub.h"
#include "tests/app/tabshell/TabShellTest.h"

namespace tabshell_test {
namespace {

using services::MessageContent;

// Command 1001 naming the requester.
MessageContent friendRequestFrom(const std::string& requester, const std::string& accountId) {
  // The requester goes in the payload and the sender is chosen separately, so the same content can
  // also be sent by an account it does not name.
  return MessageContent::makeCommand("1001", {{"req_acc_id", accountId},
                                              {"req_username", requester},
                                              {"req_nickname", "小明妈妈"},
                                              {"req_headerpic", "/u/7.jpg"},
                                              {"remark", "我是小明妈妈"}});
}

// Command 10003: the member left the group.
MessageContent memberRemoved(const std::string& groupId, const std::string& member) {
  // "usernames" holds the messaging name, such as "pmr9", not the account id.
  return MessageContent::makeCommand("10003", {{"group_id", groupId}, {"usernames", member}});
}

// Command 10002: the member joined the group or changed.
MessageContent memberChanged(const std::string& groupId, const std::string& accountId) {
  // The messaging name is derived from the id, so "9" gives "pmr9", the name isCachedMember looks
  // up.
  return MessageContent::makeCommand("10002", {{"group_id", groupId},
                                               {"account_id", accountId},
                                               {"account_type", "0"},
                                               {"my_group_nickename", "冒名者"},
                                               {"nickname", "家长" + accountId},
                                               {"easemob_username", "pmr" + accountId},
                                               {"categ", "member"}});
}

class TabShellCommandTest : public TabShellTest {
 protected:
  void SetUp() override {
    TabShellTest::SetUp();
    // Both group endpoints answer with state 400, the same reply the fixture gives for user
    // look-ups.
    school->script("/EaseMob/Chatgroups/getChatgroups", {{"state", 400}, {"msg", ""}});
    school->script("/EaseMob/Chatgroups/getChatgroupsUsers", {{"state", 400}, {"msg", ""}});
    // The user's own record: id 42 under its messaging name.
    cacheUser("42", userName, "我");
    showShell();
  }

  // A member of a group as the cached member list has it.
  static void cacheMember(const std::string& groupId, const std::string& accountId) {
    GroupChatUser::saveGroupUser(
        {{"group_id", groupId}, {"account_id", accountId}, {"em_username", "pmr" + accountId}, {"categ", "member"}});
  }
  // Looks up by "pmr" plus the id, so it finds members cached by cacheMember and members the shell
  // stores under the same name.
  static bool isCachedMember(const std::string& groupId, const std::string& accountId) {
    return GroupChatUser::groupUserbyEase("pmr" + accountId, groupId).has_value();
  }
};

// Here the sender and the requester named in the payload are the same account, pmr7.
TEST_F(TabShellCommandTest, AFriendRequestFromTheRequesterIsStoredCountedAndNotified) {
  cacheUser("7", "pmr7", "小明妈妈");
  const auto contactNum = countPosts("NotiContactNum");

  sendAs("pmr7", friendRequestFrom("pmr7", "7"));

  EXPECT_EQ(FriendRequest::numberRequest(), 1u);
  EXPECT_EQ(*contactNum, 1);
  EXPECT_EQ(messageBadge(), "1");
  EXPECT_EQ(application().applicationIconBadgeNumber(), 1);
  ASSERT_EQ(notifications().size(), 1u);
  // pmr7's cached nickname prefixes the alert.
  EXPECT_EQ(notifications().front().alertBody, "小明妈妈:收到一个好友请求");
  EXPECT_EQ(notifications().front().userInfo["action"], "1001");
  EXPECT_EQ(notifications().front().soundName, PmrTabBarViewController::defaultNotificationSoundName);
}

TEST_F(TabShellCommandTest, AFriendRequestFromTheServiceIsStored) {
  // From the service account the requester need not be the sender.
  sendFrom("admin", friendRequestFrom("pmr7", "7"));

  EXPECT_EQ(FriendRequest::numberRequest(), 1u);
  EXPECT_EQ(notifications().size(), 1u);
}

TEST_F(TabShellCommandTest, AFriendRequestInAnotherUsersNameIsIgnored) {
  const auto contactNum = countPosts("NotiContactNum");

  // pmr8 sends one request that names pmr7 and one that names no username at all; pmr8 is the
  // requester in neither.
  sendAs("pmr8", friendRequestFrom("pmr7", "7"));
  sendAs("pmr8", MessageContent::makeCommand("1001", {{"req_acc_id", "8"}}));

  EXPECT_EQ(FriendRequest::numberRequest(), 0u);
  EXPECT_EQ(*contactNum, 0);
  EXPECT_EQ(messageBadge(), std::nullopt);
  EXPECT_TRUE(notifications().empty());
}

TEST_F(TabShellCommandTest, WithPushOffAFriendRequestIsStoredWithoutANotification) {
  // Push set to "1" is off.
  UserModel::savePushStateWithString("1");

  sendAs("pmr7", friendRequestFrom("pmr7", "7"));

  EXPECT_EQ(FriendRequest::numberRequest(), 1u);
  EXPECT_TRUE(notifications().empty());
}

// pmr8 is not in g1's cached list, so its removal is ignored; pmr7 is, and admin speaks for the
// service.
TEST_F(TabShellCommandTest, OnlyTheServiceOrAMemberMayRemoveAMember) {
  cacheMember("g1", "7");
  cacheMember("g1", "9");

  sendAs("pmr8", memberRemoved("g1", "pmr9"));
  EXPECT_TRUE(isCachedMember("g1", "9"));

  sendAs("pmr7", memberRemoved("g1", "pmr9"));
  EXPECT_FALSE(isCachedMember("g1", "9"));

  sendFrom("admin", memberRemoved("g1", "pmr7"));
  EXPECT_FALSE(isCachedMember("g1", "7"));
}

TEST_F(TabShellCommandTest, AMemberTheMessagingClientKnowsMayRemoveAMember) {
  // pmr7 belongs to g2 only in the hub's group, not in the cached list, so its right to remove
  // comes from what the messaging client knows.
  ASSERT_TRUE(hub->createGroup({"g2", "大一班", "pmr7", {"pmr7"}}));
  ASSERT_TRUE(hub->addGroupMember("g2", userName));
  deliver();
  // Joining caches the group and its members: the shell asked for both.
  EXPECT_TRUE(kit::RunLoop::main().runUntil(
      [this] { return school->requests("/EaseMob/Chatgroups/getChatgroupsUsers").size() == 1; }, 5.0));
  // pmr9 is cached so its removal can be seen, but it is not in the hub's group.
  cacheMember("g2", "9");

  sendAs("pmr8", memberRemoved("g2", "pmr9"));
  EXPECT_TRUE(isCachedMember("g2", "9"));

  sendAs("pmr7", memberRemoved("g2", "pmr9"));
  EXPECT_FALSE(isCachedMember("g2", "9"));
}

TEST_F(TabShellCommandTest, OnlyTheServiceOrAMemberMayAddAMember) {
  cacheMember("g1", "7");

  // pmr8 is not a member of g1, so its change naming itself is dropped.
  sendAs("pmr8", memberChanged("g1", "8"));
  EXPECT_FALSE(isCachedMember("g1", "8"));
  // The forged change did not rename the sender in the user cache either.
  EXPECT_FALSE(UserModel::findWithId("8"));

  sendFrom("admin", memberChanged("g1", "9"));
  EXPECT_TRUE(isCachedMember("g1", "9"));

  // Member changes tell the user nothing.
  EXPECT_TRUE(notifications().empty());
}

TEST_F(TabShellCommandTest, AnyOtherCommandOnlyNotifies) {
  // A code outside the handled ones schedules only the generic alert, with the code as its action.
  sendAs("pmr8", MessageContent::makeCommand("2001"));

  ASSERT_EQ(notifications().size(), 1u);
  EXPECT_EQ(notifications().front().alertBody, "您有一条新消息");
  EXPECT_EQ(notifications().front().userInfo["action"], "2001");
}

}  // namespace
}  // namespace tabshell_test
