#include <gtest/gtest.h>

#include <string>

#include "tests/server/client/ClientFixture.h"

namespace client_test {
namespace {

constexpr const char* kTeacherPhone = "13800000002";
constexpr const char* kNotFriends = "你们已经不是好友了";

class FriendTest : public ClientTest {
 protected:
  Answer isFriend(const kit::Value& params) { return post(apiBaseUrl() + "/EaseMob/Friend/isFriend", params); }
};

// The demo parent is pmr5; the demo teacher pmr2; pmr3 teaches another class.
TEST_F(FriendTest, AnswersForTheLoggedInUserBothWays) {
  logIn();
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
    EXPECT_EQ(answer.state(), 400) << sample.friendName;
    EXPECT_EQ(answer.reply.value("msg", ""), kNotFriends) << sample.friendName;
  }
  EXPECT_EQ(postSessionRequest().state(), 200);  // still logged in
}

}  // namespace
}  // namespace client_test
