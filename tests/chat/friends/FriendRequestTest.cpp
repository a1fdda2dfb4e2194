/*
 * Checks how FriendRequest stores a friend request under the logged-in user. saveRequestUser maps
 * the request's keys to the row's columns, and a second request from the same account updates that
 * row. numberRequest and clearRequest act only on the current user's rows, and input that is not a
 * dictionary is ignored. SetUp logs in as account 1 before each test.
 */
#include <gtest/gtest.h>

#include "chat/friends/FriendRequest.h"
#include "core/records/UserData.h"
#include "kit/data/Row.h"
#include "tests/chat/ChatRecordsTest.h"

namespace chat_test {
namespace {

// A request from account 42 as it arrives; its keys differ from the stored column names, which the
// first test checks one by one.
const kit::Value kRequest = {{"req_acc_id", 42},
                             {"req_username", "pmr42"},
                             {"req_nickname", "乐乐妈妈"},
                             {"req_headerpic", "/u/42.jpg"},
                             {"remark", "我是乐乐妈妈"}};

class FriendRequestTest : public ChatRecordsTest {
 protected:
  void SetUp() override {
    ChatRecordsTest::SetUp();
    logInAs("1", "pmr1");
  }
};

TEST_F(FriendRequestTest, StoresTheCommandExtension) {
  FriendRequest::saveRequestUser(kRequest);
  const auto rows = allRows(FriendRequest::entity());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->text("id"), "42");
  EXPECT_EQ(rows[0]->text("easemob_username"), "pmr42");
  EXPECT_EQ(rows[0]->text("nickname"), "乐乐妈妈");
  EXPECT_EQ(rows[0]->text("headerpic"), "/u/42.jpg");
  EXPECT_EQ(rows[0]->text("reamrk"), "我是乐乐妈妈");
  // mr_user is not in the request: it comes from the account that SetUp logged in.
  EXPECT_EQ(rows[0]->text("mr_user"), "1");
}

TEST_F(FriendRequestTest, ARepeatedRequestUpdatesItsRow) {
  FriendRequest::saveRequestUser(kRequest);
  // The account given as the text "42" rather than the number 42 still matches the first row. A
  // key left out and a null remark both come back as empty text, so the second save overwrites the
  // whole row rather than merging into it.
  FriendRequest::saveRequestUser({{"req_acc_id", "42"}, {"req_nickname", "新名字"}, {"remark", nullptr}});
  const auto rows = allRows(FriendRequest::entity());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->text("nickname"), "新名字");
  EXPECT_EQ(rows[0]->text("easemob_username"), "");
  EXPECT_EQ(rows[0]->text("reamrk"), "");
  EXPECT_EQ(FriendRequest::numberRequest(), 1u);
}

// Two rows are saved for user 1 and one for user 2, three in all. clearRequest as user 2 leaves
// user 1's two rows, and once UserData::clearUser leaves no user logged in the count is zero.
TEST_F(FriendRequestTest, CountAndClearAreScopedToTheLoggedInUser) {
  FriendRequest::saveRequestUser(kRequest);
  FriendRequest::saveRequestUser({{"req_acc_id", "43"}});
  logInAs("2", "pmr2");
  EXPECT_EQ(FriendRequest::numberRequest(), 0u);
  FriendRequest::saveRequestUser(kRequest);
  EXPECT_EQ(FriendRequest::numberRequest(), 1u);
  EXPECT_EQ(allRows(FriendRequest::entity()).size(), 3u);

  FriendRequest::clearRequest();
  EXPECT_EQ(FriendRequest::numberRequest(), 0u);
  logInAs("1", "pmr1");
  EXPECT_EQ(FriendRequest::numberRequest(), 2u);
  UserData::clearUser();
  EXPECT_EQ(FriendRequest::numberRequest(), 0u);
}

// A null and a plain string are each ignored without writing a row.
TEST_F(FriendRequestTest, NotADictionaryStoresNothing) {
  FriendRequest::saveRequestUser(nullptr);
  FriendRequest::saveRequestUser("42");
  EXPECT_EQ(FriendRequest::numberRequest(), 0u);
}

}  // namespace
}  // namespace chat_test
