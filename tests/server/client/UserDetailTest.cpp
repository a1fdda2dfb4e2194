#include <gtest/gtest.h>

#include <string>

#include "core/api/MessagingUrl.h"
#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"

namespace client_test {
namespace {

// The demo parent is pmr5 (id 5), a friend of the teacher pmr2, the principal pmr1 and the
// other-class parent pmr10 (id 10), but not of the teacher pmr3; pmr15 and pmr16 are her child's
// father and grandmother, friends of each other.
class UserDetailTest : public ClientTest {
 protected:
  Answer detail(const std::string& friendName, const std::string& owner = "pmr5") {
    return post(apiBaseUrl() + "/EaseMob/friend/detail", kit::Value{{"friend", friendName}, {"owner", owner}});
  }
  // As the profile screen sends it: the names in the query and in the signed body.
  Answer deleteFriend(const std::string& owner, const std::string& friendName) {
    return post(MessagingUrl::of("/Friend/delete?owner=%@&friend=%@", {owner, friendName}),
                {{"owner", owner}, {"friend", friendName}});
  }
  Answer lookGrow(const std::string& friendId, const std::string& flag) {
    return post("/grow/lookGrow", {{"friend_id", friendId}, {"flag", flag}});
  }
  Answer album(const std::string& accountId) { return post("/Grow/album", {{"page", "1"}, {"account_id", accountId}}); }
  Answer friendList() { return post(apiBaseUrl() + "/EaseMob/Friend/list", kit::Value::object()); }

  static bool lists(const Answer& list, const std::string& easeName) {
    for (const auto& row : list.reply.value("data", kit::Value::array())) {
      if (row.value("easemob_username", "") == easeName) return true;
    }
    return false;
  }
};

TEST_F(UserDetailTest, ShowsTheFieldsOfEachKindOfUserWithoutSecrets) {
  logIn();
  const struct {
    const char* easeName;
    const char* type;
    const char* flag;
    const char* job;
    const char* kidName;
    const char* relation;
  } cases[] = {
      {"pmr2", "1", "1", "小一班班主任", "", ""},  // a teacher friend
      {"pmr1", "2", "1", "园长", "", ""},          // the principal
      {"pmr3", "1", "0", "中一班班主任", "", ""},  // a teacher who is no friend
      {"pmr15", "0", "1", "", "刘乐乐", "爸爸"},   // the child's second parent
      {"pmr10", "0", "1", "", "郑果果", "妈妈"},   // a parent of the other class
      {"pmr5", "0", "0", "", "刘乐乐", "妈妈"},    // oneself
  };
  for (const auto& sample : cases) {
    SCOPED_TRACE(sample.easeName);
    const auto answer = detail(sample.easeName);
    ASSERT_EQ(answer.state(), 200) << answer.reply.dump();
    const auto& data = answer.reply["data"];
    EXPECT_EQ(data.value("easemob_username", ""), sample.easeName);
    EXPECT_EQ(data.value("type", ""), sample.type);
    EXPECT_EQ(data.value("flag", ""), sample.flag);
    EXPECT_EQ(data.value("job", ""), sample.job);
    EXPECT_EQ(data.value("kid_name", ""), sample.kidName);
    EXPECT_EQ(data.value("relation", ""), sample.relation);
    EXPECT_EQ(data.value("kindergarten_name", ""), "芽芽屋幼儿园");
    EXPECT_EQ(data.value("kid_group", ""), "1");
    EXPECT_FALSE(data.contains("easemob_password"));
    EXPECT_FALSE(data.contains("password"));
  }
  const auto nobody = detail("nobody");
  EXPECT_EQ(nobody.state(), 404);
  EXPECT_EQ(nobody.reply.value("msg", ""), "用户不存在");
  EXPECT_EQ(postSessionRequest().state(), 200);  // a refusal does not end the login
}

// The friend is read from the session's side: naming another owner changes nothing.
TEST_F(UserDetailTest, TheFriendFlagIsTheCallersOwn) {
  logIn(kTeacherPhone);
  EXPECT_EQ(detail("pmr6", "pmr5").reply["data"].value("flag", ""), "1");  // pmr2's friend, not pmr5's
  EXPECT_EQ(detail("pmr10", "pmr5").reply["data"].value("flag", ""), "0");
}

TEST_F(UserDetailTest, DeletingEndsTheFriendshipForBothAndOnlyTheCallersOwn) {
  logIn(kSecondParentPhone);
  // A named owner is not read: pmr15 cannot end pmr5's friendship with pmr2.
  EXPECT_EQ(deleteFriend("pmr5", "pmr2").state(), 400);
  ASSERT_EQ(deleteFriend("pmr15", "pmr16").state(), 200);
  EXPECT_FALSE(lists(friendList(), "pmr16"));
  EXPECT_EQ(detail("pmr16").reply["data"].value("flag", ""), "0");
  const auto again = deleteFriend("pmr15", "pmr16");
  EXPECT_EQ(again.state(), 400);
  EXPECT_EQ(again.reply.value("msg", ""), "你们已经不是好友了");

  logIn();
  EXPECT_TRUE(lists(friendList(), "pmr2"));
  logIn("13800000016");
  EXPECT_FALSE(lists(friendList(), "pmr15"));
}

// A name that carries a separator stays one value: it deletes no one else.
TEST_F(UserDetailTest, AnEscapedNameIsOneValue) {
  logIn();
  EXPECT_EQ(deleteFriend("pmr5", "pmr2&friend=pmr4").state(), 400);
  EXPECT_TRUE(lists(friendList(), "pmr2"));
  EXPECT_TRUE(lists(friendList(), "pmr4"));
}

TEST_F(UserDetailTest, TheGrowthSwitchKeepsTheAlbumFromThatUserOnly) {
  logIn();
  ASSERT_EQ(album("10").state(), 200);

  logIn(kOtherClassParentPhone);
  const auto hidden = lookGrow("5", "1");
  ASSERT_EQ(hidden.state(), 200);
  EXPECT_EQ(hidden.reply.value("msg", ""), "设置成功");
  EXPECT_EQ(detail("pmr5", "pmr10").reply["data"].value("kid_group", ""), "0");
  EXPECT_EQ(album("10").state(), 200);  // one's own album stays open

  logIn();
  EXPECT_EQ(album("10").state(), 404);
  EXPECT_EQ(post("/grow/detail", {{"id", "9"}}).state(), 404);           // nor its records one by one
  EXPECT_EQ(detail("pmr10").reply["data"].value("kid_group", ""), "1");  // the switch is each user's own
  logIn(kTeacherPhone);
  EXPECT_EQ(album("10").state(), 200);

  logIn(kOtherClassParentPhone);
  ASSERT_EQ(lookGrow("5", "0").state(), 200);
  logIn();
  EXPECT_EQ(album("10").state(), 200);
}

TEST_F(UserDetailTest, TheGrowthSwitchRefusesBadInputAndChangesNothing) {
  logIn(kOtherClassParentPhone);
  const struct {
    const char* friendId;
    const char* flag;
    int state;
  } cases[] = {{"5", "2", 400}, {"999", "1", 404}, {"10", "1", 404}, {"abc", "1", 404}};
  for (const auto& sample : cases) {
    SCOPED_TRACE(std::string(sample.friendId) + "/" + sample.flag);
    EXPECT_EQ(lookGrow(sample.friendId, sample.flag).state(), sample.state);
  }
  logIn();
  EXPECT_EQ(album("10").state(), 200);
}

}  // namespace
}  // namespace client_test
