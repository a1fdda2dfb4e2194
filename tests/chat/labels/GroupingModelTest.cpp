/*
 * Tests GroupingModel's local label store. Saving upserts a row keyed by id and owner username, so
 * equal ids under different owners give separate rows. Listing and deleting only act on the rows
 * of whoever logInAs made current.
 */
#include <gtest/gtest.h>

#include "chat/labels/GroupingModel.h"
#include "tests/chat/ChatRecordsTest.h"

namespace chat_test {
namespace {

class GroupingModelTest : public ChatRecordsTest {
 protected:
  void SetUp() override {
    ChatRecordsTest::SetUp();
    // groupingList and deleteGrouping use this login's messaging name, pmr1.
    logInAs("1", "pmr1");
  }
};

TEST_F(GroupingModelTest, UpsertsByIdAndOwner) {
  // The id and the sum are given as numbers and read back as strings.
  const auto label =
      GroupingModel::saveGrouping({{"id", 5}, {"username", "pmr1"}, {"label_name", "同学家长"}, {"sum", 3}});
  ASSERT_TRUE(label);
  EXPECT_EQ(label->id(), "5");
  EXPECT_EQ(label->label_name(), "同学家长");
  EXPECT_EQ(label->sum(), "3");
  EXPECT_EQ(label->username(), "pmr1");

  // Same id and owner: the existing row is updated, and a sum missing from the input reads back
  // empty. Same id under another owner: a second row is added.
  GroupingModel::saveGrouping({{"id", "5"}, {"username", "pmr1"}, {"label_name", "改名"}});
  GroupingModel::saveGrouping({{"id", "5"}, {"username", "pmr2"}, {"label_name", "别人的"}});
  ASSERT_EQ(allRows(GroupingModel::entity()).size(), 2u);
  // The handle returned by the first save reads the rename.
  EXPECT_EQ(label->label_name(), "改名");
  EXPECT_EQ(label->sum(), "");
  // Null input saves nothing and returns a falsy result.
  EXPECT_FALSE(GroupingModel::saveGrouping(nullptr));
}

TEST_F(GroupingModelTest, ListAndDeleteAreScopedToTheOwnersMessagingName) {
  GroupingModel::saveGrouping({{"id", "5"}, {"username", "pmr1"}});
  GroupingModel::saveGrouping({{"id", "6"}, {"username", "pmr1"}});
  GroupingModel::saveGrouping({{"id", "5"}, {"username", "pmr2"}});

  EXPECT_EQ(GroupingModel::groupingList().size(), 2u);
  logInAs("2", "pmr2");
  ASSERT_EQ(GroupingModel::groupingList().size(), 1u);
  // Deletes only pmr2's label. Logging back in as pmr1 still lists both of pmr1's labels.
  GroupingModel::deleteGrouping();
  EXPECT_TRUE(GroupingModel::groupingList().empty());
  logInAs("1", "pmr1");
  EXPECT_EQ(GroupingModel::groupingList().size(), 2u);
}

}  // namespace
}  // namespace chat_test
