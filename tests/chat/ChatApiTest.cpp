/*
 * Checks that each ChatApi call builds the expected URL and parameters, using the signed-in user's
 * messaging name as owner or username. It also checks that MessagingUrl refuses values that do not
 * match the %@ placeholders in a path. Messaging calls go under the API host's /EaseMob path, and
 * the three user calls are given as bare paths. newLabelId reads a new label's id only from an
 * object in the reply's data.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "chat/ChatApi.h"
#include "core/api/MessagingUrl.h"
#include "core/records/UserData.h"
#include "tests/core/CoreTest.h"
#include "tests/core/api/ExpectedCalls.h"

namespace chat_test {
namespace {

// The full URL of a path on the messaging side of the test settings' API host.
std::string onMessaging(const std::string& path) { return "http://api.test/EaseMob" + path; }

class ChatApiTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    installSettings({{"api_base_url", "http://api.test"},
                     {"image_base_url", "http://img.test/"},
                     {"request_salt", "r"},
                     {"account_salt", "a"},
                     {"password_salt", "p"}});
    // User 1, messaging name pmr1, is the owner or username every call below expects.
    UserData::setUserData({{"id", "1"}, {"easemob_username", "pmr1"}, {"token", "T1"}}, 1);
  }
};

TEST_F(ChatApiTest, EachCallNamesItsPathAndParametersWithTheUserAsOwner) {
  const kit::Value none = kit::Value::object();
  // Each entry gives a label, the call, the expected URL and the expected parameters. In the
  // search case the text ends up as a single query value: space, &, = and # become %20, %26, %3D
  // and %23, and owner=pmr1 comes after it.
  core_test::expectCalls({
      {"friends", ChatApi::friendList(), onMessaging("/Friend/list"), {{"owner", "pmr1"}}},
      {"still friends",
       ChatApi::isFriend("pmr2"),
       onMessaging("/Friend/isFriend"),
       {{"owner", "pmr1"}, {"friend", "pmr2"}}},
      {"requests", ChatApi::reqlist(), onMessaging("/Friend/reqlist?owner=pmr1"), none},
      {"accept", ChatApi::accept("pmr2"), onMessaging("/Friend/accept"), {{"owner", "pmr1"}, {"friend", "pmr2"}}},
      {"a search text cannot add a parameter or end the query", ChatApi::search("王 a&owner=x#"),
       onMessaging("/Friend/search?p=%E7%8E%8B%20a%26owner%3Dx%23&owner=pmr1"), none},
      {"request",
       ChatApi::request("pmr2", ""),
       onMessaging("/Friend/request"),
       {{"owner", "pmr1"}, {"friend", "pmr2"}, {"remark", ""}}},
      {"delete: the names are signed in the body too",
       ChatApi::friendDelete("pmr2"),
       onMessaging("/Friend/delete?owner=pmr1&friend=pmr2"),
       {{"owner", "pmr1"}, {"friend", "pmr2"}}},
      {"detail", ChatApi::friendDetail("pmr2"), onMessaging("/friend/detail"), {{"friend", "pmr2"}, {"owner", "pmr1"}}},
      {"labels", ChatApi::getLabelList(), onMessaging("/Friend/getLabelList"), {{"owner", "pmr1"}}},
      {"delete a label", ChatApi::delLabel("7"), onMessaging("/Friend/delLabel"), {{"label_id", "7"}}},
      {"new label",
       ChatApi::addLabel("家人", {"pmr2", "pmr3"}),
       onMessaging("/Friend/addLabel"),
       {{"owner", "pmr1"}, {"label_name", "家人"}, {"friends", R"(["pmr2","pmr3"])"}}},
      {"rename",
       ChatApi::editLabelName("7", ""),
       onMessaging("/Friend/editLabelName"),
       {{"label_id", "7"}, {"label_name", ""}}},
      {"members",
       ChatApi::getFriendListByLabel("7"),
       onMessaging("/Friend/getFriendListByLabel"),
       {{"owner", "pmr1"}, {"label_id", "7"}}},
      {"add members",
       ChatApi::addFriend2Label({"pmr2"}, "7"),
       onMessaging("/Friend/addFriend2Label"),
       {{"owner", "pmr1"}, {"friends", R"(["pmr2"])"}, {"label_id", "7"}}},
      {"remove a member",
       ChatApi::delFriend2Label("pmr2", "7"),
       onMessaging("/Friend/delFriend2Label"),
       {{"owner", "pmr1"}, {"friend", "pmr2"}, {"label_id", "7"}}},
      {"groups",
       ChatApi::getJoinedChatgroups(),
       onMessaging("/Chatgroups/getJoinedChatgroups"),
       {{"username", "pmr1"}}},
      {"a group", ChatApi::getChatgroups("g1"), onMessaging("/Chatgroups/getChatgroups?"), {{"group_id", "g1"}}},
      {"its members",
       ChatApi::getChatgroupsUsers("g1"),
       onMessaging("/Chatgroups/getChatgroupsUsers?"),
       {{"group_id", "g1"}}},
      {"own name in a group",
       ChatApi::editNickname("g1", "小明妈妈"),
       onMessaging("/Chatgroups/editNickname"),
       {{"group_id", "g1"}, {"username", "pmr1"}, {"nickname", "小明妈妈"}}},
      {"leave",
       ChatApi::delUsersFromChatgroups("g1"),
       onMessaging("/Chatgroups/delUsersFromChatgroups?"),
       {{"group_id", "g1"}, {"username", "pmr1"}}},
      {"invitation", ChatApi::shareInvit(), "/share/invit", none},
      {"parents", ChatApi::userParents(), "/user/parents", none},
      {"relatives", ChatApi::userFriends(), "/user/friends", none},
  });
}

TEST_F(ChatApiTest, QueryValuesMustMatchTheirPlaceholders) {
  // Two placeholders with one value throw, and so does a value for a path with no placeholder.
  EXPECT_THROW(MessagingUrl::of("/Friend/delete?owner=%@&friend=%@", {"pmr1"}), std::invalid_argument);
  EXPECT_THROW(MessagingUrl::of("/Friend/list", {"pmr1"}), std::invalid_argument);
}

TEST_F(ChatApiTest, NewLabelIdComesFromTheReplyData) {
  // Only an object under data with rsp_label_id gives an id, and the number 12 becomes "12". A
  // plain string under data, or a null reply, gives an empty id.
  EXPECT_EQ(ChatApi::newLabelId({{"state", 200}, {"data", {{"rsp_label_id", 12}}}}), "12");
  EXPECT_EQ(ChatApi::newLabelId({{"state", 200}, {"data", "12"}}), "");
  EXPECT_EQ(ChatApi::newLabelId(nullptr), "");
}

}  // namespace
}  // namespace chat_test
