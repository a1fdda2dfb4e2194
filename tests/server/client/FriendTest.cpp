/*
 * Checks friendship lookups through /EaseMob/Friend/isFriend and /EaseMob/Friend/list, and the
 * family lists /user/parents and /user/friends. The helpers pass an owner, and the tests show the
 * service goes by the logged-in user instead. column collects one field of each row in reply
 * order, "?" where a row lacks it and nothing where the reply has no data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"

namespace client_test {
namespace {

constexpr const char* kNotFriends = "你们已经不是好友了";

class FriendTest : public ClientTest {
 protected:
  Answer isFriend(const kit::Value& params) { return post(apiBaseUrl() + "/EaseMob/Friend/isFriend", params); }
  Answer friendList(const std::string& owner) {
    return post(apiBaseUrl() + "/EaseMob/Friend/list", kit::Value{{"owner", owner}});
  }

  // A field of every row of a list reply, in reply order.
  static std::vector<std::string> column(const Answer& answer, const char* field) {
    std::vector<std::string> values;
    for (const auto& row : answer.reply.value("data", kit::Value::array())) values.push_back(row.value(field, "?"));
    return values;
  }
};

// The demo parent is pmr5; the demo teacher pmr2; pmr3 teaches another class.
TEST_F(FriendTest, AnswersForTheLoggedInUserBothWays) {
  logIn();
  // The friendship holds both ways, each checked from that user's own login.
  EXPECT_EQ(isFriend({{"owner", "pmr5"}, {"friend", "pmr2"}}).state(), 200);

  logIn(kTeacherPhone);
  EXPECT_EQ(isFriend({{"owner", "pmr2"}, {"friend", "pmr5"}}).state(), 200);
}

TEST_F(FriendTest, RefusesStrangersWithoutEndingTheLogin) {
  logIn();
  const struct {
    const char* owner;
    const char* friendName;
  } cases[] = {
      {"pmr5", "pmr3"},    // not a friend
      {"pmr5", "nobody"},  // no such user
      {"pmr5", "pmr5"},    // oneself
      {"pmr2", "pmr6"},    // the teacher's friend: an owner naming someone else is not read
  };
  for (const auto& sample : cases) {
    const auto answer = isFriend({{"owner", sample.owner}, {"friend", sample.friendName}});
    // Every refusal, whatever its cause, gets the same status and message.
    EXPECT_EQ(answer.state(), 400) << sample.friendName;
    EXPECT_EQ(answer.reply.value("msg", ""), kNotFriends) << sample.friendName;
  }
  EXPECT_EQ(postSessionRequest().state(), 200);  // still logged in
}

TEST_F(FriendTest, ListsTheLoggedInUsersOwnFriendsWithTheFieldsTheAddressBookCaches) {
  logIn();
  const auto mine = friendList("pmr2");  // naming another owner changes nothing
  ASSERT_EQ(mine.state(), 200);
  EXPECT_EQ(column(mine, "easemob_username"),
            (std::vector<std::string>{"pmr1", "pmr2", "pmr4", "pmr7", "pmr8", "pmr9", "pmr10", "pmr15", "pmr16"}));
  // Type 2 is the principal, type 1 the teachers pmr2 and pmr4, and type 0 the parents.
  EXPECT_EQ(column(mine, "type"), (std::vector<std::string>{"2", "1", "1", "0", "0", "0", "0", "0", "0"}));
  const auto& principal = mine.reply["data"][0];
  EXPECT_EQ(principal.value("id", ""), "1");
  EXPECT_EQ(principal.value("nickname", ""), "张园长");
  EXPECT_EQ(principal.value("realname", ""), "张晓梅");
  EXPECT_EQ(principal.value("account", ""), "13800000003");
  EXPECT_EQ(principal.value("headerpic", ""), "seed/avatar/u1.jpg");
  EXPECT_EQ(principal.value("sex", ""), "2");
  // label_id is present but empty; a missing field would give "?".
  EXPECT_EQ(principal.value("label_id", "?"), "");

  logIn(kTeacherPhone);
  // The teacher gets her own list, not the named parent's.
  EXPECT_EQ(column(friendList("pmr5"), "easemob_username"),
            (std::vector<std::string>{"pmr1", "pmr4", "pmr5", "pmr6", "pmr7", "pmr8", "pmr9"}));
}

// The demo child has two parents and a grandmother; each list leaves out the one who asks.
TEST_F(FriendTest, ListsTheFamilyOfTheAskersOwnChild) {
  const struct {
    const char* phone;
    const char* path;
    int state;
    std::vector<std::string> ids;
  } cases[] = {
      {kParentPhone, "/user/parents", 200, {"15"}},      {kParentPhone, "/user/friends", 200, {"16"}},
      {kSecondParentPhone, "/user/parents", 200, {"5"}}, {kSecondParentPhone, "/user/friends", 200, {"16"}},
      {kTeacherPhone, "/user/parents", 404, {}},         {kTeacherPhone, "/user/friends", 404, {}},
  };
  // Each case logs in afresh. The teacher has no child, so both lists answer 404 with no rows.
  for (const auto& sample : cases) {
    logIn(sample.phone);
    const auto answer = post(sample.path, kit::Value::object());
    EXPECT_EQ(answer.state(), sample.state) << sample.phone << sample.path;
    EXPECT_EQ(column(answer, "id"), sample.ids) << sample.phone << sample.path;
  }

  logIn();
  const auto parents = post("/user/parents", kit::Value::object());
  // The list of parents names only the child's other parent.
  ASSERT_EQ(column(parents, "name"), (std::vector<std::string>{"刘伟"}));
  const auto relatives = post("/user/friends", kit::Value::object());
  ASSERT_EQ(column(relatives, "nickname"), (std::vector<std::string>{"乐乐奶奶"}));
  EXPECT_EQ(relatives.reply["data"][0].value("easemob_username", ""), "pmr16");
  EXPECT_EQ(relatives.reply["data"][0].value("headerpic", ""), "seed/avatar/u16.jpg");
  EXPECT_EQ(relatives.reply["data"][0].value("sex", ""), "2");
}

}  // namespace
}  // namespace client_test
