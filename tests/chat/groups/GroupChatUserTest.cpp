/*
 * Tests GroupChatUser, the cached membership of users in groups, together with the UserModel
 * records it fills. Members arrive through a pushed command extension, the server's member list or
 * single saved rows. Each member is kept once per group, and a member of a group that is not
 * cached starts a download of that group. Removal acts within one named group, either by username
 * or by keeping only listed members, and a refused member download leaves the cache as it was.
 * SetUp logs in as account 1 and scripts a group reply so that any group download gets an answer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "chat/groups/GroupChat.h"
#include "chat/groups/GroupChatUser.h"
#include "core/http/TrellHTTPRequest.h"
#include "core/records/UserModel.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "tests/chat/ChatRecordsTest.h"

namespace chat_test {
namespace {

// Command 10002: a member joined a group or changed.
kit::Value joined(const std::string& groupId, const std::string& accountId, const kit::Value& groupNickname) {
  // Each field is derived from accountId, so account 42 has the username pmr42, the account
  // 138000042 and the picture /u/42.jpg. The group nickname is passed in and may be blank or null.
  return {{"group_id", groupId},
          {"account_id", accountId},
          {"account_type", "1"},
          {"my_group_nickename", groupNickname},
          {"nickname", "王老师"},
          {"easemob_username", "pmr" + accountId},
          {"categ", "member"},
          {"account", "1380000" + accountId},
          {"headerpic", "/u/" + accountId + ".jpg"},
          {"sex", "2"}};
}

// A row of the server's member list.
kit::Value memberRow(const std::string& accountId, const std::string& categ = "member") {
  // Member-list rows use other keys than the command, such as em_username and type. The group
  // nickname is empty, so the stored remark falls back to the nickname.
  return {{"account_id", accountId},
          {"type", "0"},
          {"em_username", "pmr" + accountId},
          {"categ", categ},
          {"my_group_nickename", ""},
          {"nickname", "家长" + accountId},
          {"account", "139" + accountId},
          {"headerpic", "/h.jpg"},
          {"sex", "1"}};
}

// A member-list row that also names its group, in the shape that saveGroupUser takes.
kit::Value memberOf(const std::string& groupId, const std::string& accountId) {
  kit::Value row = memberRow(accountId);
  row["group_id"] = groupId;
  return row;
}

// Account ids of a group's cached members, sorted so that comparisons do not depend on store
// order.
std::vector<std::string> memberIds(const std::string& groupId) {
  std::vector<std::string> ids;
  for (const auto& member : GroupChatUser::getGroupUser(groupId)) ids.push_back(member.user_id());
  std::sort(ids.begin(), ids.end());
  return ids;
}

class GroupChatUserTest : public ChatRecordsTest {
 protected:
  void SetUp() override {
    ChatRecordsTest::SetUp();
    logInAs("1", "pmr1");
    school->script("/EaseMob/Chatgroups/getChatgroups", {{"state", 200}, {"data", {{"id", "g1"}, {"name", "大一班"}}}});
  }

  // Caching a group first keeps member saves from downloading it.
  void cacheGroup(const std::string& groupId) { GroupChat::saveGroupChatList({{"groupid", groupId}}); }
};

// A group nickname as sent, and the remark expected to be stored for it.
struct JoinedCase {
  const char* name;
  kit::Value groupNickname;
  std::string remark;
};

void PrintTo(const JoinedCase& c, std::ostream* os) { *os << c.name; }

class GroupMemberJoinedTest : public GroupChatUserTest, public ::testing::WithParamInterface<JoinedCase> {};

// The command yields a member row in g1 and a user record for account 42 with its personal fields;
// because g1 is cached, no request is made.
TEST_P(GroupMemberJoinedTest, StoresTheMemberWithItsNameInTheGroupAndCachesTheUser) {
  cacheGroup("g1");
  GroupChatUser::savePushGroupName(joined("g1", "42", GetParam().groupNickname));

  const auto member = GroupChatUser::groupUserbyEase("pmr42", "g1");
  ASSERT_TRUE(member);
  EXPECT_EQ(member->group_id(), "g1");
  EXPECT_EQ(member->user_id(), "42");
  EXPECT_EQ(member->user_type(), "1");
  EXPECT_EQ(member->categ(), "member");
  EXPECT_EQ(member->remark(), GetParam().remark);

  const auto user = UserModel::findWithId("42");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->easemob_username(), "pmr42");
  EXPECT_EQ(user->type(), "1");
  EXPECT_EQ(user->nickname(), "王老师");
  EXPECT_EQ(user->account(), "138000042");
  EXPECT_EQ(user->headerpic(), "/u/42.jpg");
  EXPECT_EQ(user->sex(), "2");
  EXPECT_TRUE(school->requests().empty());  // the group was cached
}

// A real group nickname is stored as given, while blank text or null falls back to the member's
// own nickname.
INSTANTIATE_TEST_SUITE_P(Cases, GroupMemberJoinedTest,
                         ::testing::Values(JoinedCase{"GroupNickname", "乐乐爸爸", "乐乐爸爸"},
                                           JoinedCase{"BlankGroupNickname", " \n", "王老师"},
                                           JoinedCase{"NullGroupNickname", nullptr, "王老师"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same account saved twice in g1 and once in g2 gives two member rows and one user record; the
// later g1 save replaces the remark.
TEST_F(GroupChatUserTest, AChangedMemberKeepsOneRowPerGroup) {
  cacheGroup("g1");
  cacheGroup("g2");
  GroupChatUser::savePushGroupName(joined("g1", "42", "旧名"));
  GroupChatUser::savePushGroupName(joined("g1", "42", "新名"));
  GroupChatUser::savePushGroupName(joined("g2", "42", "二班名"));

  EXPECT_EQ(allRows(GroupChatUser::entity()).size(), 2u);
  EXPECT_EQ(GroupChatUser::groupUserbyEase("pmr42", "g1")->remark(), "新名");
  EXPECT_EQ(GroupChatUser::groupUserbyEase("pmr42", "g2")->remark(), "二班名");
  EXPECT_EQ(kit::Store::defaultStore().count(UserModel::entity(), {"id=%@", "42"}), 1u);
}

// A member of an uncached group is stored at once, and one group download follows that stores g1
// with the scripted name.
TEST_F(GroupChatUserTest, AMemberOfAnUncachedGroupDownloadsTheGroup) {
  const auto posts = countPosts("NotiMessageList");
  GroupChatUser::savePushGroupName(joined("g1", "42", ""));
  EXPECT_TRUE(GroupChatUser::groupUserbyEase("pmr42", "g1"));
  ASSERT_TRUE(runUntil([&] { return *posts > 0; }));
  ASSERT_EQ(school->requests("/EaseMob/Chatgroups/getChatgroups").size(), 1u);
  EXPECT_EQ(GroupChat::groupDetail("g1")->group_name(), "大一班");
}

TEST_F(GroupChatUserTest, AnExtensionWithoutAGroupChangesNothing) {
  // A null value, an empty group id and a plain string are each ignored, as is a dictionary
  // without group_id. None of them stores a member or user record or sends a request.
  for (const kit::Value& extension : {kit::Value(nullptr), joined("", "42", ""), kit::Value("g1")}) {
    GroupChatUser::savePushGroupName(extension);
  }
  kit::Value noGroup = joined("g1", "42", "");
  noGroup.erase("group_id");
  GroupChatUser::savePushGroupName(noGroup);

  EXPECT_TRUE(allRows(GroupChatUser::entity()).empty());
  EXPECT_FALSE(UserModel::findWithId("42"));
  EXPECT_TRUE(school->requests().empty());
}

TEST_F(GroupChatUserTest, ARemovedMemberIsDeletedInTheNamedGroupOnly) {
  cacheGroup("g1");
  cacheGroup("g2");
  GroupChatUser::savePushGroupName(joined("g1", "42", ""));
  GroupChatUser::savePushGroupName(joined("g2", "42", ""));
  GroupChatUser::savePushGroupName(joined("g1", "43", ""));

  // Removing pmr42 from g1 leaves pmr43 there and leaves pmr42 in g2.
  GroupChatUser::deleteGroupUser({{"group_id", "g1"}, {"usernames", "pmr42"}});
  EXPECT_EQ(memberIds("g1"), (std::vector<std::string>{"43"}));
  EXPECT_EQ(memberIds("g2"), (std::vector<std::string>{"42"}));

  // Members that are not cached, and names that are not one name, change nothing.
  GroupChatUser::deleteGroupUser({{"group_id", "g1"}, {"usernames", "pmr42"}});
  GroupChatUser::deleteGroupUser({{"group_id", "g3"}, {"usernames", "pmr43"}});
  GroupChatUser::deleteGroupUser({{"group_id", "g1"}, {"usernames", kit::Value::array({"pmr43"})}});
  GroupChatUser::deleteGroupUser(nullptr);
  // The two rows left are 43 in g1 and 42 in g2.
  EXPECT_EQ(allRows(GroupChatUser::entity()).size(), 2u);
}

// The download for g1 keeps 42, adds 44 and drops 41, and leaves 41's membership of g2 alone. The
// kept member takes the server's fields, so its remark becomes the list nickname and its type 0.
// The member whose categ is owner is the one groupOwerName returns.
TEST_F(GroupChatUserTest, DownloadReplacesTheGroupsMembers) {
  cacheGroup("g1");
  GroupChatUser::savePushGroupName(joined("g1", "41", "走了的"));
  GroupChatUser::savePushGroupName(joined("g1", "42", "留下的"));
  GroupChatUser::savePushGroupName(joined("g2", "41", ""));
  school->script("/EaseMob/Chatgroups/getChatgroupsUsers",
                 {{"state", 200}, {"data", kit::Value::array({memberRow("42"), memberRow("44", "owner")})}});

  GroupChatUser::downloadUser("g1");
  ASSERT_TRUE(runUntil([&] { return memberIds("g1") == std::vector<std::string>{"42", "44"}; }));
  const auto requests = school->requests("/EaseMob/Chatgroups/getChatgroupsUsers");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].form.at("group_id"), "g1");

  EXPECT_EQ(memberIds("g2"), (std::vector<std::string>{"41"}));
  const auto kept = GroupChatUser::groupUserbyEase("pmr42", "g1");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->remark(), "家长42");
  EXPECT_EQ(kept->user_type(), "0");
  ASSERT_TRUE(GroupChatUser::groupOwerName("g1"));
  EXPECT_EQ(GroupChatUser::groupOwerName("g1")->user_id(), "44");
  ASSERT_TRUE(UserModel::findWithId("44"));
  EXPECT_EQ(UserModel::findWithId("44")->easemob_username(), "pmr44");
}

TEST_F(GroupChatUserTest, ARefusedDownloadKeepsTheMembers) {
  // Cached, so that no lookup of the group races the refusal, which logs the user out: a lookup
  // sent after it would carry no token.
  cacheGroup("g1");
  GroupChatUser::savePushGroupName(joined("g1", "42", ""));
  // A state of 403 is a refusal, so the empty data is not applied and 42 stays.
  school->script("/EaseMob/Chatgroups/getChatgroupsUsers",
                 {{"state", 403}, {"msg", "no"}, {"data", kit::Value::array()}});
  GroupChatUser::downloadUser("g1");
  ASSERT_TRUE(runUntil([&] { return TrellHTTPRequest::runningRequestCount() == 0; }));
  EXPECT_EQ(memberIds("g1"), (std::vector<std::string>{"42"}));
}

TEST_F(GroupChatUserTest, AMemberWithoutAnAccountIdIsLookedUp) {
  // A member with an empty account_id is still saved, and pmr50 is looked up by username. The
  // scripted 201 reply leads to no user record for pmr50.
  school->script("/EaseMob/Index/info", {{"state", 201}});
  kit::Value member = memberOf("g1", "");
  member["em_username"] = "pmr50";
  ASSERT_TRUE(GroupChatUser::saveGroupUser(member));
  ASSERT_TRUE(runUntil([&] { return !school->requests("/EaseMob/Index/info").empty(); }));
  EXPECT_EQ(school->requests("/EaseMob/Index/info")[0].form.at("username"), "pmr50");
  EXPECT_EQ(kit::Store::defaultStore().count(UserModel::entity(), {"easemob_username=%@", "pmr50"}), 0u);
}

TEST_F(GroupChatUserTest, DeleteNotInIdKeepsTheListedMembersOfTheGroup) {
  // Three members of g1 and one of g2, to see which members deletNotInid keeps.
  for (const char* id : {"41", "42", "43"}) GroupChatUser::saveGroupUser(memberOf("g1", id));
  GroupChatUser::savePushGroupName(joined("g2", "41", ""));

  // Neither an empty list nor a row holding only account_id changes g1.
  GroupChatUser::deletNotInid(kit::Value::array(), "g1");
  GroupChatUser::deletNotInid(kit::Value::array({{{"account_id", "41"}}}), "g1");
  EXPECT_EQ(memberIds("g1"), (std::vector<std::string>{"41", "42", "43"}));

  // A full member row for 42 deletes 41 and 43 from g1 only; deleteUserByGroup then empties g1.
  GroupChatUser::deletNotInid(kit::Value::array({memberRow("42")}), "g1");
  EXPECT_EQ(memberIds("g1"), (std::vector<std::string>{"42"}));
  EXPECT_EQ(memberIds("g2"), (std::vector<std::string>{"41"}));
  GroupChatUser::deleteUserByGroup("g1");
  EXPECT_TRUE(memberIds("g1").empty());
}

}  // namespace
}  // namespace chat_test
