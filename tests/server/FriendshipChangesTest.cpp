#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "server/chat/FriendBook.h"
#include "server/chat/FriendRequestBook.h"
#include "server/chat/FriendshipChanges.h"
#include "server/chat/LabelBook.h"
#include "tests/server/RefusingDatabase.h"

namespace school {
namespace {

// Two accounts that are friends and file each other under a label, and a third that asked the
// first to be friends.
class FriendshipChangesTest : public RefusingDatabase {
 protected:
  FriendshipChangesTest() : RefusingDatabase("friendship-changes-test") {}

  void SetUp() override {
    ASSERT_TRUE(friends.insert({{1, 2}}));
    ASSERT_TRUE(labels.insert({{10, 1, "同事", {2}}, {20, 2, "家长", {1}}}));
    ASSERT_TRUE(requests.insert({{3, 1, "你好", false}}));
  }

  FriendBook friends{*database};
  FriendRequestBook requests{*database};
  LabelBook labels{*database};
  FriendshipChanges changes{*database, friends, requests, labels};
};

TEST_F(FriendshipChangesTest, AnEndedFriendshipKeepsItsLabelsWhenTheyCannotChange) {
  refuse("DELETE", "LabelMember");
  EXPECT_FALSE(changes.unfriend(1, 2));
  EXPECT_TRUE(friends.areFriends(1, 2));
  EXPECT_EQ(labels.labelOfEachMember(1), (std::map<RecordId, RecordId>{{2, 10}}));

  allow();  // what the failed change marked must not ride on the next one
  EXPECT_TRUE(changes.unfriend(1, 2));
  EXPECT_FALSE(friends.areFriends(1, 2));
  EXPECT_TRUE(labels.labelOfEachMember(1).empty());
  EXPECT_TRUE(labels.labelOfEachMember(2).empty());
  EXPECT_EQ(labels.labelsOf(1).size(), 1u);  // the label itself stays
}

TEST_F(FriendshipChangesTest, AnAcceptedRequestStaysPendingWhenTheFriendshipCannotBeStored) {
  refuse("INSERT", "Friendship");
  EXPECT_FALSE(changes.befriend(3, 1));
  EXPECT_TRUE(requests.isPending(3, 1));
  EXPECT_FALSE(friends.areFriends(3, 1));

  allow();
  EXPECT_TRUE(changes.befriend(3, 1));
  EXPECT_FALSE(requests.isPending(3, 1));
  EXPECT_TRUE(friends.areFriends(3, 1));
  EXPECT_EQ(friends.friendsOf(1), (std::vector<RecordId>{2, 3}));
}

TEST_F(FriendshipChangesTest, ARepeatedRequestKeepsItsRemarkWhenTheNewOneCannotBeStored) {
  refuse("UPDATE", "FriendRequest");
  EXPECT_FALSE(requests.ask(3, 1, "又是我"));
  allow();
  ASSERT_TRUE(requests.ask(4, 1, "新朋友"));  // a later save of the same table
  const auto received = requests.receivedBy(1);
  ASSERT_EQ(received.size(), 2u);
  for (const auto& request : received) EXPECT_EQ(request.remark, request.fromId == 3 ? "你好" : "新朋友");
}

}  // namespace
}  // namespace school
