/*
 * Tests how FriendModel stores friends for each logged-in user. saveFriend keeps one row per
 * friend and owner, keyed by "id" or, when that is empty or null, by "acc_id", and also caches the
 * friend as a UserModel. The finders, deleteNotinID, the label lookups and deleteByEase act only
 * on the logged-in user's rows. logInAs switches the owner between saves, so tests can check that
 * another user's rows are left alone.
 */
#include <gtest/gtest.h>

#include "chat/contacts/FriendModel.h"
#include "core/records/UserModel.h"
#include "kit/data/Row.h"
#include "tests/chat/ChatRecordsTest.h"

namespace chat_test {
namespace {

// The id is a number here and is read back as the text "42".
const kit::Value kFriend = {{"id", 42},
                            {"account", "13800000042"},
                            {"nickname", "乐乐妈妈"},
                            {"realname", "王芳"},
                            {"headerpic", "/u/42.jpg"},
                            {"easemob_username", "pmr42"},
                            {"label_id", "7"},
                            {"type", "0"},
                            {"sex", "2"}};

class FriendModelTest : public ChatRecordsTest {
 protected:
  void SetUp() override {
    ChatRecordsTest::SetUp();
    logInAs("1", "pmr1");
  }
};

TEST_F(FriendModelTest, SavesEveryFieldForTheLoggedInUserAndCachesTheUser) {
  const auto saved = FriendModel::saveFriend(kFriend);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->account_id(), "42");
  EXPECT_EQ(saved->account(), "13800000042");
  EXPECT_EQ(saved->nickname(), "乐乐妈妈");
  EXPECT_EQ(saved->realname(), "王芳");
  EXPECT_EQ(saved->headerpic(), "/u/42.jpg");
  EXPECT_EQ(saved->easemob_username(), "pmr42");
  EXPECT_EQ(saved->label_id(), "7");
  EXPECT_EQ(saved->type(), "0");
  EXPECT_EQ(saved->sex(), "2");
  // mr_user holds the logged-in account id, which ties the row to user "1".
  EXPECT_EQ(saved->mr_user(), "1");

  // Saving a friend also writes a UserModel that can be found by the same id.
  const auto user = UserModel::findWithId("42");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->easemob_username(), "pmr42");
  EXPECT_EQ(user->realname(), "王芳");
}

// Each case saves `first` and then `second` for the same user.
struct UpsertCase {
  const char* name;
  kit::Value first;
  kit::Value second;
  std::size_t rows;
  std::string accountId;
  std::string nickname;
  std::string headerpic;
};

// Makes gtest print a case by its name.
void PrintTo(const UpsertCase& c, std::ostream* os) { *os << c.name; }

class FriendUpsertTest : public FriendModelTest, public ::testing::WithParamInterface<UpsertCase> {};

TEST_P(FriendUpsertTest, KeepsOneRowPerFriend) {
  const UpsertCase& c = GetParam();
  // Both saves land on one row when they share an id, or when the first save's empty or null id
  // falls back to an acc_id of the same value.
  FriendModel::saveFriend(c.first);
  FriendModel::saveFriend(c.second);
  const auto friends = FriendModel::findFriendList();
  ASSERT_EQ(friends.size(), c.rows);
  const auto& last = friends.back();
  EXPECT_EQ(last.account_id(), c.accountId);
  EXPECT_EQ(last.nickname(), c.nickname);
  EXPECT_EQ(last.headerpic(), c.headerpic);
  // allRows counts every user's rows, so no duplicate row for this friend is left in the store.
  EXPECT_EQ(allRows(FriendModel::entity()).size(), c.rows);
}

// A second save replaces every field. Fields it leaves out, or sends as null or "null", become
// empty, e.g. SameId drops kFriend's headerpic. Only OtherFriend, with id 43, adds a second row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FriendUpsertTest,
    ::testing::Values(UpsertCase{"SameId", kFriend, {{"id", "42"}, {"nickname", "新名字"}}, 1, "42", "新名字", ""},
                      UpsertCase{"AccIdThenId",
                                 {{"id", ""}, {"acc_id", "42"}, {"nickname", "A"}, {"headerpic", "/a.jpg"}},
                                 {{"id", "42"}, {"nickname", "B"}, {"headerpic", nullptr}},
                                 1,
                                 "42",
                                 "B",
                                 ""},
                      UpsertCase{"NullIdUsesAccId",
                                 {{"id", nullptr}, {"acc_id", 42}},
                                 {{"acc_id", "42"}, {"nickname", "C"}},
                                 1,
                                 "42",
                                 "C",
                                 ""},
                      UpsertCase{"NullTextIsEmpty",
                                 kFriend,
                                 {{"id", 42}, {"nickname", "null"}, {"headerpic", "/b.jpg"}},
                                 1,
                                 "42",
                                 "",
                                 "/b.jpg"},
                      UpsertCase{"OtherFriend", kFriend, {{"id", "43"}, {"nickname", "D"}}, 2, "43", "D", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FriendModelTest, EachUserHasTheirOwnRowOfTheSameFriend) {
  FriendModel::saveFriend(kFriend);
  logInAs("2", "pmr2");
  kit::Value renamed = kFriend;
  renamed["nickname"] = "另一个名字";
  FriendModel::saveFriend(renamed);

  // The same friend saved by users 1 and 2 makes two rows, and each user sees only their own
  // nickname.
  EXPECT_EQ(allRows(FriendModel::entity()).size(), 2u);
  ASSERT_EQ(FriendModel::findFriendList().size(), 1u);
  EXPECT_EQ(FriendModel::findFriendList()[0].nickname(), "另一个名字");
  ASSERT_TRUE(FriendModel::findFriendWithUsername("pmr42"));
  logInAs("1", "pmr1");
  EXPECT_EQ(FriendModel::findFriendWithUsername("pmr42")->nickname(), "乐乐妈妈");
}

TEST_F(FriendModelTest, NotADictionaryStoresNothing) {
  // Null and an array are both rejected, and no row is written.
  EXPECT_FALSE(FriendModel::saveFriend(nullptr));
  EXPECT_FALSE(FriendModel::saveFriend(kit::Value::array({kFriend})));
  EXPECT_TRUE(allRows(FriendModel::entity()).empty());
}

TEST_F(FriendModelTest, DeleteNotInIdKeepsTheListedFriendsOfTheLoggedInUserOnly) {
  // User 1 gets friends 10, 11 and 12, and user 2 gets 10 and 11.
  for (const char* id : {"10", "11", "12"}) FriendModel::saveFriend({{"id", id}});
  logInAs("2", "pmr2");
  FriendModel::saveFriend({{"id", "10"}});
  FriendModel::saveFriend({{"id", "11"}});

  // The number 10 matches the stored "10", and the row without an id keeps nothing. So user 2
  // keeps only friend 10, and user 1's three friends are untouched.
  FriendModel::deleteNotinID(kit::Value::array({{{"id", 10}}, {{"nickname", "no id"}}}));
  ASSERT_EQ(FriendModel::findFriendList().size(), 1u);
  EXPECT_EQ(FriendModel::findFriendList()[0].account_id(), "10");

  logInAs("1", "pmr1");
  EXPECT_EQ(FriendModel::findFriendList().size(), 3u);
}

TEST_F(FriendModelTest, DeleteNotInIdWithoutFriendsDeletesNothing) {
  FriendModel::saveFriend({{"id", "10"}});
  // An empty list, null, or a list whose only id is empty deletes nothing instead of clearing
  // every friend.
  for (const kit::Value& list : {kit::Value::array(), kit::Value(nullptr), kit::Value::array({{{"id", ""}}})}) {
    FriendModel::deleteNotinID(list);
    EXPECT_EQ(FriendModel::findFriendList().size(), 1u) << list.dump();
  }
}

TEST_F(FriendModelTest, DeleteNotInIdKeepsFriendsKeyedByAccId) {
  // A friend saved with an empty id survives when the list names it by the same acc_id.
  FriendModel::saveFriend({{"id", ""}, {"acc_id", "42"}});
  FriendModel::deleteNotinID(kit::Value::array({{{"id", ""}, {"acc_id", "42"}}}));
  EXPECT_EQ(FriendModel::findFriendList().size(), 1u);
}

TEST_F(FriendModelTest, LabelLookups) {
  const char* labels[] = {"3", "", "0", "-1", "3", "4"};
  for (int i = 0; i < 6; ++i) FriendModel::saveFriend({{"id", i}, {"label_id", labels[i]}});
  FriendModel::saveFriend({{"id", 6}});  // no label key at all
  logInAs("2", "pmr2");
  FriendModel::saveFriend({{"id", 7}, {"label_id", "3"}});
  logInAs("1", "pmr1");

  std::vector<std::string> inLabel;
  for (const auto& f : FriendModel::findFriendInLabel()) inLabel.push_back(f.account_id());
  // Friends 0 and 4 have label "3" and friend 5 has "4". Empty, "0", "-1" and missing labels count
  // as no label, and user 2's friend 7 is left out.
  EXPECT_EQ(inLabel, (std::vector<std::string>{"0", "4", "5"}));
  std::vector<std::string> underThree;
  for (const auto& f : FriendModel::findLabelFriendListWithLabelId("3")) underThree.push_back(f.account_id());
  EXPECT_EQ(underThree, (std::vector<std::string>{"0", "4"}));
}

TEST_F(FriendModelTest, DeleteByEaseDeletesTheLoggedInUsersFriendAndAlwaysPosts) {
  // Counting starts before any save, so every "NotiContactList" post in the test is counted.
  const auto posts = countPosts("NotiContactList");
  FriendModel::saveFriend(kFriend);
  logInAs("2", "pmr2");
  FriendModel::saveFriend(kFriend);

  // Only user 2's row goes. The second call finds nothing to delete and still posts.
  FriendModel::deleteByEase("pmr42");
  EXPECT_FALSE(FriendModel::findFriendWithUsername("pmr42"));
  EXPECT_EQ(*posts, 1);
  FriendModel::deleteByEase("pmr42");
  EXPECT_EQ(*posts, 2);

  logInAs("1", "pmr1");
  EXPECT_TRUE(FriendModel::findFriendWithUsername("pmr42"));
}

}  // namespace
}  // namespace chat_test
