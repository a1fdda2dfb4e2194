#include "tests/server/ServiceFixture.h"

namespace {

class MessagingRoutesTest : public ServiceFixture {};

TEST_F(MessagingRoutesTest, MembersReadTheirGroupAndItsMembers) {
  const auto parent = login("13800000001");
  const auto group = postSigned("/EaseMob/Chatgroups/getChatgroups", {{"group_id", "1000000001"}}, parent);
  ASSERT_EQ(group.value("state", 0), 200);
  EXPECT_EQ(group["data"].value("id", ""), "1000000001");
  EXPECT_EQ(group["data"].value("name", ""), "小一班家长群");
  for (const char* key : {"description", "pic", "allowinvites", "membersonly", "public"}) {
    EXPECT_TRUE(group["data"].contains(key)) << key;
  }

  const auto members = postSigned("/EaseMob/Chatgroups/getChatgroupsUsers", {{"group_id", "1000000001"}}, parent);
  ASSERT_EQ(members.value("state", 0), 200);
  ASSERT_TRUE(members["data"].is_array());
  EXPECT_EQ(members["data"].size(), 8u);
  const auto& owner = members["data"][0];
  EXPECT_EQ(owner.value("categ", ""), "owner");
  EXPECT_EQ(owner.value("em_username", ""), "pmr2");
  for (const char* key : {"account_id", "type", "my_group_nickename", "nickname", "account", "headerpic", "sex"}) {
    EXPECT_TRUE(owner.contains(key)) << key;
  }
}

TEST_F(MessagingRoutesTest, OutsidersLearnNothingOfAGroup) {
  const auto otherClassParent = login("13800000010");
  for (const char* path : {"/EaseMob/Chatgroups/getChatgroups", "/EaseMob/Chatgroups/getChatgroupsUsers"}) {
    const auto reply = postSigned(path, {{"group_id", "1000000001"}}, otherClassParent);
    EXPECT_EQ(reply.value("state", 0), 404) << path;
    EXPECT_TRUE(reply["data"].empty()) << path;
  }
}

TEST_F(MessagingRoutesTest, UserLookupByMessagingName) {
  const auto parent = login("13800000001");
  const auto teacher = postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, parent);
  EXPECT_EQ(teacher["data"].value("id", ""), "2");
  EXPECT_EQ(teacher["data"].value("type", ""), "1");
  EXPECT_FALSE(teacher["data"].contains("easemob_password"));
  EXPECT_EQ(postSigned("/EaseMob/Index/info", {{"username", "nobody"}}, parent).value("state", 0), 404);
  // The caller and the account named are read together: here they are one row.
  const auto self =
      postSigned("/EaseMob/Index/info", {{"username", parent.user.value("easemob_username", "")}}, parent);
  EXPECT_EQ(self["data"].value("id", ""), parent.user.value("id", ""));
}

TEST_F(MessagingRoutesTest, OnlyTheAccountItselfAsksForItsMessagingAccount) {
  const auto parent = login("13800000001");
  const std::string ownId = parent.user.value("id", "");
  const auto own = postSigned("/EaseMob/Index/getEaseMobInfoById", {}, parent.token, parent.device,
                              {{"acc_id", ownId}, {"flag", "0"}});
  EXPECT_EQ(own.value("state", 0), 200);
  EXPECT_EQ(own["data"].value("easemob_username", ""), parent.user.value("easemob_username", ""));

  const auto other = postSigned("/EaseMob/Index/getEaseMobInfoById", {}, parent.token, parent.device,
                                {{"acc_id", "2"}, {"flag", "0"}});
  EXPECT_EQ(other.value("state", 0), 400);

  // Right after a login whose token the application did not keep, the device signs alone.
  const auto tokenless =
      postSigned("/EaseMob/Index/getEaseMobInfoById", {}, "", parent.device, {{"acc_id", ownId}, {"flag", "0"}});
  EXPECT_EQ(tokenless.value("state", 0), 200);
  const auto stranger =
      postSigned("/EaseMob/Index/getEaseMobInfoById", {}, "", newDevice(), {{"acc_id", ownId}, {"flag", "0"}});
  EXPECT_EQ(stranger.value("state", 0), 401);
}

}  // namespace
