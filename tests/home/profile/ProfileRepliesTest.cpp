#include <gtest/gtest.h>

#include <string>

#include "core/records/UserModel.h"
#include "home/profile/ProfileApi.h"
#include "tests/core/StoreTest.h"

namespace {

// A profile is cached as a user as it is read, so the readers run with the store open.
using ProfileRepliesTest = core_test::StoreTest;

TEST_F(ProfileRepliesTest, AUserProfileReadsItsNumbersAndTextsWhateverTheirShape) {
  struct Case {
    const char* name;
    kit::Value data;
    int type;
    int flag;
    std::string kidGroup;
    std::string relation;
  };
  const Case cases[] = {
      {"numbers", {{"id", 9}, {"type", 1}, {"flag", 1}, {"kid_group", 0}, {"relation", "妈妈"}}, 1, 1, "0", "妈妈"},
      {"numbers as text", {{"id", "9"}, {"type", "2"}, {"flag", "0"}, {"kid_group", "1"}}, 2, 0, "1", ""},
      {"null and \"null\"", {{"type", nullptr}, {"flag", "null"}, {"relation", "null"}}, 0, 0, "", ""},
      {"numbers that are none", {{"type", "teacher"}, {"flag", "yes"}}, 0, 0, "", ""},
      {"not a dictionary", "pmr2", 0, 0, "", ""},
  };
  for (const auto& each : cases) {
    const UserProfile profile = ProfileApi::userProfile({{"state", 200}, {"data", each.data}});
    EXPECT_EQ(profile.type, each.type) << each.name;
    EXPECT_EQ(profile.flag, each.flag) << each.name;
    EXPECT_EQ(profile.kid_group, each.kidGroup) << each.name;
    EXPECT_EQ(profile.relation, each.relation) << each.name;
  }
}

TEST_F(ProfileRepliesTest, AUserProfileIsCachedAsAUser) {
  const UserProfile profile = ProfileApi::userProfile(
      {{"state", 200},
       {"data", {{"id", 9}, {"easemob_username", "pmr9"}, {"nickname", "王老师"}, {"sex", 2}, {"job", "班主任"}}}});
  EXPECT_EQ(profile.id, "9");
  EXPECT_EQ(profile.sex, "2");
  EXPECT_EQ(profile.job, "班主任");
  const auto cached = UserModel::findWithEaseName("pmr9");
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->nickname(), "王老师");
}

TEST_F(ProfileRepliesTest, AParentReadsMissingFieldsAsEmptyAndCardsAsAnArray) {
  struct Case {
    const char* name;
    kit::Value data;
    std::string tel;
    std::size_t cards;
  };
  const Case cases[] = {
      {"all given", {{"id", "4"}, {"tel", 13800000004}, {"card_no", {{{"id", "1"}}, {{"id", "2"}}}}}, "13800000004", 2},
      {"cards that are no array", {{"id", "4"}, {"tel", "null"}, {"card_no", "0001"}}, "", 0},
      {"missing", kit::Value::object(), "", 0},
      {"not a dictionary", kit::Value::array(), "", 0},
  };
  for (const auto& each : cases) {
    const ParentProfile parent = ProfileApi::parentProfile({{"state", 200}, {"data", each.data}});
    EXPECT_EQ(parent.tel, each.tel) << each.name;
    EXPECT_TRUE(parent.card_no.is_array()) << each.name;
    EXPECT_EQ(parent.card_no.size(), each.cards) << each.name;
  }
}

}  // namespace
