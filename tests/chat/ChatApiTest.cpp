#include <gtest/gtest.h>

#include <stdexcept>

#include "chat/ChatApi.h"
#include "core/api/MessagingUrl.h"
#include "core/records/UserData.h"
#include "tests/core/CoreTest.h"

namespace chat_test {
namespace {

class ChatApiTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    installSettings({{"api_base_url", "http://api.test"},
                     {"image_base_url", "http://img.test/"},
                     {"request_salt", "r"},
                     {"account_salt", "a"},
                     {"password_salt", "p"}});
    UserData::setUserData({{"id", "1"}, {"easemob_username", "pmr1"}, {"token", "T1"}}, 1);
  }
};

TEST_F(ChatApiTest, EachCallNamesItsPathAndParametersWithTheUserAsOwner) {
  const kit::Value none = kit::Value::object();
  const struct {
    const char* name;
    PmrApi::Call call;
    const char* path;
    kit::Value params;
  } cases[] = {
      {"friends", ChatApi::friendList(), "http://api.test/EaseMob/Friend/list", {{"owner", "pmr1"}}},
      {"still friends", ChatApi::isFriend("pmr2"), "http://api.test/EaseMob/Friend/isFriend",
       {{"owner", "pmr1"}, {"friend", "pmr2"}}},
      {"requests", ChatApi::reqlist(), "http://api.test/EaseMob/Friend/reqlist?owner=pmr1", none},
      {"accept", ChatApi::accept("pmr2"), "http://api.test/EaseMob/Friend/accept",
       {{"owner", "pmr1"}, {"friend", "pmr2"}}},
      {"a search text cannot add a parameter or end the query", ChatApi::search("王 a&owner=x#"),
       "http://api.test/EaseMob/Friend/search?p=%E7%8E%8B%20a%26owner%3Dx%23&owner=pmr1", none},
      {"request", ChatApi::request("pmr2", ""), "http://api.test/EaseMob/Friend/request",
       {{"owner", "pmr1"}, {"friend", "pmr2"}, {"remark", ""}}},
      {"delete", ChatApi::friendDelete("pmr2"), "http://api.test/EaseMob/Friend/delete?owner=pmr1&friend=pmr2", none},
      {"detail", ChatApi::friendDetail("pmr2"), "http://api.test/EaseMob/friend/detail",
       {{"friend", "pmr2"}, {"owner", "pmr1"}}},
      {"labels", ChatApi::getLabelList(), "http://api.test/EaseMob/Friend/getLabelList", {{"owner", "pmr1"}}},
      {"delete a label", ChatApi::delLabel("7"), "http://api.test/EaseMob/Friend/delLabel", {{"label_id", "7"}}},
      {"new label", ChatApi::addLabel("家人", {"pmr2", "pmr3"}), "http://api.test/EaseMob/Friend/addLabel",
       {{"owner", "pmr1"}, {"label_name", "家人"}, {"friends", R"(["pmr2","pmr3"])"}}},
      {"rename", ChatApi::editLabelName("7", ""), "http://api.test/EaseMob/Friend/editLabelName",
       {{"label_id", "7"}, {"label_name", ""}}},
      {"members", ChatApi::getFriendListByLabel("7"), "http://api.test/EaseMob/Friend/getFriendListByLabel",
       {{"owner", "pmr1"}, {"label_id", "7"}}},
      {"add members", ChatApi::addFriend2Label({"pmr2"}, "7"), "http://api.test/EaseMob/Friend/addFriend2Label",
       {{"owner", "pmr1"}, {"friends", R"(["pmr2"])"}, {"label_id", "7"}}},
      {"remove a member", ChatApi::delFriend2Label("pmr2", "7"), "http://api.test/EaseMob/Friend/delFriend2Label",
       {{"owner", "pmr1"}, {"friend", "pmr2"}, {"label_id", "7"}}},
      {"groups", ChatApi::getJoinedChatgroups(), "http://api.test/EaseMob/Chatgroups/getJoinedChatgroups",
       {{"username", "pmr1"}}},
      {"a group", ChatApi::getChatgroups("g1"), "http://api.test/EaseMob/Chatgroups/getChatgroups?",
       {{"group_id", "g1"}}},
      {"its members", ChatApi::getChatgroupsUsers("g1"), "http://api.test/EaseMob/Chatgroups/getChatgroupsUsers?",
       {{"group_id", "g1"}}},
      {"own name in a group", ChatApi::editNickname("g1", "小明妈妈"), "http://api.test/EaseMob/Chatgroups/editNickname",
       {{"group_id", "g1"}, {"username", "pmr1"}, {"nickname", "小明妈妈"}}},
      {"leave", ChatApi::delUsersFromChatgroups("g1"), "http://api.test/EaseMob/Chatgroups/delUsersFromChatgroups?",
       {{"group_id", "g1"}, {"username", "pmr1"}}},
      {"invitation", ChatApi::shareInvit(), "/share/invit", none},
      {"parents", ChatApi::userParents(), "/user/parents", none},
      {"relatives", ChatApi::userFriends(), "/user/friends", none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call.path, c.path);
    EXPECT_EQ(c.call.params, c.params);
  }
}

TEST_F(ChatApiTest, QueryValuesMustMatchTheirPlaceholders) {
  EXPECT_THROW(MessagingUrl::of("/Friend/delete?owner=%@&friend=%@", {"pmr1"}), std::invalid_argument);
  EXPECT_THROW(MessagingUrl::of("/Friend/list", {"pmr1"}), std::invalid_argument);
}

TEST_F(ChatApiTest, NewLabelIdComesFromTheReplyData) {
  EXPECT_EQ(ChatApi::newLabelId({{"state", 200}, {"data", {{"rsp_label_id", 12}}}}), "12");
  EXPECT_EQ(ChatApi::newLabelId({{"state", 200}, {"data", "12"}}), "");
  EXPECT_EQ(ChatApi::newLabelId(nullptr), "");
}

}  // namespace
}  // namespace chat_test
