/*
 * Tests GroupChat's cached group records. Rows come from two shapes, a list row and a full detail,
 * and both update one row per group id. The group list is filtered by the user who saved a row
 * last, while lookups by id are not. A lookup that misses starts a download from the scripted
 * server and posts NotiMessageList once the asked group is stored. Refused or malformed replies
 * store nothing, and each later miss asks again.
 */
#include <gtest/gtest.h>

#include "chat/groups/GroupChat.h"
#include "core/http/TrellHTTPRequest.h"
#include "kit/data/Row.h"
#include "kit/foundation/RunLoop.h"
#include "tests/chat/ChatRecordsTest.h"

namespace chat_test {
namespace {

// A group as the list sends it, under the keys groupid, groupname, desc and pic.
const kit::Value kListRow = {{"groupid", "g1"}, {"groupname", "大一班家长"}, {"desc", "说明"}, {"pic", "/g/1.jpg"}};
// The same group as the detail sends it, under other keys and with its flags given as bools and a
// number.
const kit::Value kDetail = {{"id", "g1"},           {"name", "大一班"},     {"description", "新说明"},
                            {"allowinvites", true}, {"membersonly", false}, {"public", 1},
                            {"pic", "/g/1b.jpg"}};

class GroupChatTest : public ChatRecordsTest {
 protected:
  void SetUp() override {
    ChatRecordsTest::SetUp();
    logInAs("1", "pmr1");
  }
};

// The list save and the detail save of g1 land in one row, and the object returned earlier
// reflects later saves. Flags are stored as the text "1" or "0", and mr_user becomes the user
// logged in at the detail save.
TEST_F(GroupChatTest, ListRowAndDetailUpsertOneRowPerGroup) {
  const auto fromList = GroupChat::saveGroupChatList(kListRow);
  ASSERT_TRUE(fromList);
  EXPECT_EQ(fromList->group_name(), "大一班家长");
  EXPECT_EQ(fromList->des(), "说明");
  EXPECT_EQ(fromList->headerpic(), "/g/1.jpg");

  logInAs("2", "pmr2");
  const auto detail = GroupChat::saveGroupChatDetail(kDetail);
  ASSERT_TRUE(detail);
  ASSERT_EQ(allRows(GroupChat::entity()).size(), 1u);
  EXPECT_EQ(fromList->group_name(), "大一班");  // the same live row
  EXPECT_EQ(detail->group_id(), "g1");
  EXPECT_EQ(detail->des(), "新说明");
  EXPECT_EQ(detail->allowinvites(), "1");
  EXPECT_EQ(detail->membersonly(), "0");
  EXPECT_EQ(detail->public_(), "1");
  EXPECT_EQ(detail->headerpic(), "/g/1b.jpg");
  EXPECT_EQ(detail->mr_user(), "2");

  // A list row without desc leaves the description empty.
  GroupChat::saveGroupChatList({{"groupid", "g1"}, {"groupname", "改名"}});
  ASSERT_EQ(allRows(GroupChat::entity()).size(), 1u);
  EXPECT_EQ(detail->group_name(), "改名");
  EXPECT_EQ(detail->des(), "");
  EXPECT_EQ(detail->public_(), "1");  // the list row does not carry the flags
}

TEST_F(GroupChatTest, NotADictionaryStoresNothing) {
  // Both savers return null for input that is not a dictionary and write no row.
  EXPECT_FALSE(GroupChat::saveGroupChatList(nullptr));
  EXPECT_FALSE(GroupChat::saveGroupChatDetail("g1"));
  EXPECT_TRUE(allRows(GroupChat::entity()).empty());
}

// g1 and g2 are saved as user 1, then g2 again as user 2. The list for user 2 then holds only g2,
// and groupDetail finds g1 in the cache without sending a request.
TEST_F(GroupChatTest, OnlyTheGroupListIsScopedToWhoeverSavedLast) {
  GroupChat::saveGroupChatList(kListRow);
  GroupChat::saveGroupChatList({{"groupid", "g2"}});
  logInAs("2", "pmr2");
  GroupChat::saveGroupChatList({{"groupid", "g2"}});

  ASSERT_EQ(GroupChat::groupList().size(), 1u);
  EXPECT_EQ(GroupChat::groupList()[0].group_id(), "g2");
  EXPECT_TRUE(GroupChat::groupDetail("g1"));  // cached, whoever saved it
  EXPECT_TRUE(school->requests().empty());

  // deleteGroupByid removes one group whoever saved it. deleteGroup, called as user 1, also
  // removes g2, which user 2 saved last.
  GroupChat::deleteGroupByid("g1");
  EXPECT_EQ(allRows(GroupChat::entity()).size(), 1u);
  logInAs("1", "pmr1");
  GroupChat::saveGroupChatList({{"groupid", "g3"}});
  GroupChat::deleteGroup();
  EXPECT_TRUE(allRows(GroupChat::entity()).empty());
}

// A miss returns null at once and downloads in the background. The request has no query and
// carries group_id and the logged-in token in its form. The group is then stored for user 1 and
// announced once, and the next lookup is served from the cache without a new request.
TEST_F(GroupChatTest, ACacheMissDownloadsTheGroupAndAnnouncesIt) {
  school->script("/EaseMob/Chatgroups/getChatgroups", {{"state", 200}, {"msg", ""}, {"data", kDetail}});
  const auto posts = countPosts("NotiMessageList");

  EXPECT_FALSE(GroupChat::groupDetail("g1"));
  ASSERT_TRUE(runUntil([&] { return *posts > 0; }));
  const auto requests = school->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].urlPath, "/EaseMob/Chatgroups/getChatgroups");
  EXPECT_EQ(requests[0].query, "");
  EXPECT_EQ(requests[0].form.at("group_id"), "g1");
  EXPECT_EQ(requests[0].form.at("token"), "T1");

  const auto group = GroupChat::groupDetail("g1");
  ASSERT_TRUE(group);
  EXPECT_EQ(group->group_name(), "大一班");
  EXPECT_EQ(group->mr_user(), "1");
  EXPECT_EQ(*posts, 1);
  EXPECT_EQ(school->requests().size(), 1u);
}

TEST_F(GroupChatTest, OneDownloadPerGroupAtATimeAndNoAnnouncementForAnotherGroup) {
  // The server answers with another group: the asked one stays missing, so nothing is announced.
  school->script("/EaseMob/Chatgroups/getChatgroups", {{"state", 200}, {"msg", ""}, {"data", kDetail}});
  const auto posts = countPosts("NotiMessageList");

  // Three misses for g5 and one for g6 send one request per group while it is running. The reply
  // names g1, so neither asked group appears and nothing is posted.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(GroupChat::groupDetail("g5"));
  EXPECT_FALSE(GroupChat::groupDetail("g6"));
  ASSERT_TRUE(runUntil([&] { return TrellHTTPRequest::runningRequestCount() == 0 && school->requests().size() == 2; }));
  // Pending main-loop work is run so that any late post would be counted.
  kit::RunLoop::main().runPending();
  EXPECT_EQ(school->requests().size(), 2u) << "one for each group";
  EXPECT_EQ(*posts, 0);

  EXPECT_FALSE(GroupChat::groupDetail("g5"));
  // Once the first g5 download has ended, a new miss sends a third request.
  EXPECT_TRUE(runUntil([&] { return school->requests().size() == 3; })) << "a later miss asks again";
}

TEST_F(GroupChatTest, TheDownloadReadsTheStateAsAnInteger) {
  // A state given as the text "200" is still read as success, and the group is stored.
  school->script("/EaseMob/Chatgroups/getChatgroups", {{"state", "200"}, {"data", kDetail}});
  const auto posts = countPosts("NotiMessageList");
  GroupChat::downloadGroupInfo("g1");
  ASSERT_TRUE(runUntil([&] { return *posts > 0; }));
  EXPECT_EQ(allRows(GroupChat::entity()).size(), 1u);
}

// A named reply that the download must treat as a failure; the name labels the test instance.
struct RefusedDownload {
  const char* name;
  test_support::ScriptedReply reply;
};

// Lets gtest print a case by its name in test names and failure messages.
void PrintTo(const RefusedDownload& c, std::ostream* os) { *os << c.name; }

class GroupDownloadRefusedTest : public GroupChatTest, public ::testing::WithParamInterface<RefusedDownload> {};

TEST_P(GroupDownloadRefusedTest, StoresNothingAndAnnouncesNothing) {
  school->script("/EaseMob/Chatgroups/getChatgroups", GetParam().reply);
  const auto posts = countPosts("NotiMessageList");
  EXPECT_FALSE(GroupChat::groupDetail("g1"));
  ASSERT_TRUE(runUntil([&] { return TrellHTTPRequest::runningRequestCount() == 0; }));
  EXPECT_EQ(*posts, 0);
  EXPECT_TRUE(allRows(GroupChat::entity()).empty());
  // Every miss asks again.
  EXPECT_FALSE(GroupChat::groupDetail("g1"));
  ASSERT_TRUE(runUntil([&] { return school->requests().size() == 2; }));
}

// The cases are state 400 with a message, state "500" as text with data, state 200 with null data,
// an HTTP 500 with a plain body, and a body that is not JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupDownloadRefusedTest,
    ::testing::Values(
        RefusedDownload{"Refused", test_support::ScriptedReply::json({{"state", 400}, {"msg", "群组不存在"}})},
        RefusedDownload{"StateAsText", test_support::ScriptedReply::json({{"state", "500"}, {"data", kDetail}})},
        RefusedDownload{"NoGroupInData", test_support::ScriptedReply::json({{"state", 200}, {"data", nullptr}})},
        RefusedDownload{"HttpFailure", test_support::ScriptedReply::text("Internal Server Error", 500)},
        RefusedDownload{"NotJson", test_support::ScriptedReply::text("<html>")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chat_test
