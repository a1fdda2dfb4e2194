/*
 * Checks the ProfileApi readers that turn server replies into profile records. Each test feeds
 * hand-built {state, data} replies through a table of cases: numbers, numbers as text, null and
 * the text "null", values that are no number, and data that is not a dictionary. It then checks
 * the value or default each reader gives back. The store is open because the user-profile reader
 * also caches a user. The own-profile reader merges the reply over a stored profile, so the login
 * fields survive.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/records/UserModel.h"
#include "home/profile/ProfileApi.h"
#include "tests/core/StoreTest.h"
#include "tests/support/ListReplies.h"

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
  // Numbers and numeric text both read as ints. Null, "null" and text such as "teacher" fall back
  // to 0 for ints and "" for texts. A bare string as data yields every default.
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
  // The numeric id 9 and sex 2 come back as the texts "9" and "2".
  EXPECT_EQ(profile.id, "9");
  EXPECT_EQ(profile.sex, "2");
  EXPECT_EQ(profile.job, "班主任");
  // The reply also saved a user record, found by its easemob_username and carrying the nickname.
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
  // A tel given as a number reads as its digits. A card_no that is no array, a missing card_no, or
  // data that is an array all leave card_no an empty array.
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

TEST_F(ProfileRepliesTest, AnOwnProfileReplyGoesOverTheStoredOneAndTheFormReadsTheMerge) {
  const kit::Value stored = {{"id", "5"}, {"token", "T-5"}, {"nickname", "旧名字"}, {"headerpic", "p/old.jpg"}};
  struct Case {
    const char* name;
    kit::Value data;
    std::string nickname;
    std::string headerpic;
    std::size_t cards;
  };
  // Only keys present in data override stored ones. The partial case keeps the old nickname and
  // picture, while null and "null" still override with "". Data that is no dictionary keeps every
  // stored value. The stored token rides into udic in each case.
  const Case cases[] = {
      {"a full profile",
       {{"nickname", "新名字"}, {"headerpic", "p/new.jpg"}, {"card_no", {{{"id", 1}}}}},
       "新名字",
       "p/new.jpg",
       1},
      {"a partial one", {{"sex", 2}}, "旧名字", "p/old.jpg", 0},
      {"null and \"null\"", {{"nickname", nullptr}, {"headerpic", "null"}, {"card_no", "0001"}}, "", "", 0},
      {"not a dictionary", "pmr5", "旧名字", "p/old.jpg", 0},
  };
  for (const auto& each : cases) {
    const OwnProfile profile = ProfileApi::ownProfile({{"state", 200}, {"data", each.data}}, stored);
    EXPECT_EQ(profile.form.value(UserInfoForm::Field::nickname), each.nickname) << each.name;
    EXPECT_EQ(profile.headerpic, each.headerpic) << each.name;
    EXPECT_EQ(profile.form.cards().size(), each.cards) << each.name;
    EXPECT_EQ(profile.udic.value("token", ""), "T-5") << each.name << ": the login rides along";
  }
  EXPECT_TRUE(ProfileApi::ownProfile(kit::Value()).udic.is_object()) << "nothing stored reads as an empty profile";
}

TEST_F(ProfileRepliesTest, AChildReadsItsCountsAndTextsWhateverTheirShapeAndKeepsItsDictionary) {
  struct Case {
    const char* name;
    kit::Value data;
    std::int64_t parents;
    std::int64_t friends;
    std::string sex;
    std::string className;
  };
  // Counts parse like the user-profile ints but into 64-bit values, and an array counts as no
  // number. kidic is the data dictionary unchanged, or an empty object when data is no dictionary.
  const Case cases[] = {
      {"numbers", {{"parents", 2}, {"friends", 0}, {"sex", 1}, {"class_name", "小一班"}}, 2, 0, "1", "小一班"},
      {"numbers as text", {{"parents", "3"}, {"friends", "1"}, {"sex", "2"}}, 3, 1, "2", ""},
      {"null and \"null\"", {{"parents", nullptr}, {"friends", "null"}, {"class_name", "null"}}, 0, 0, "", ""},
      {"counts that are none", {{"parents", "many"}, {"friends", kit::Value::array()}}, 0, 0, "", ""},
      {"not a dictionary", kit::Value::array({1, 2}), 0, 0, "", ""},
  };
  for (const auto& each : cases) {
    const KidProfile kid = ProfileApi::kidProfile({{"state", 200}, {"data", each.data}});
    EXPECT_EQ(kid.parents, each.parents) << each.name;
    EXPECT_EQ(kid.friends, each.friends) << each.name;
    EXPECT_EQ(kid.sex, each.sex) << each.name;
    EXPECT_EQ(kid.class_name, each.className) << each.name;
    EXPECT_EQ(kid.kidic, each.data.is_object() ? each.data : kit::Value::object()) << each.name << ": kept as it came";
  }
}

TEST_F(ProfileRepliesTest, AnAddedCardKeepsTheServersIdAsItCameBesideTheNumberAsTyped) {
  // Each pair is the reply's data and the id expected back. The id keeps its JSON type, so 31
  // stays a number, "31" stays text and null stays null. The number is always the one typed,
  // "0012".
  const std::pair<kit::Value, kit::Value> cases[] = {{31, 31}, {"31", "31"}, {nullptr, nullptr}};
  for (const auto& [data, id] : cases) {
    EXPECT_EQ(ProfileApi::addedCard({{"state", 200}, {"data", data}}, "0012"), (kit::Value{{"id", id}, {"no", "0012"}}))
        << data.dump();
  }
  // A reply with no data at all gives a null id.
  EXPECT_EQ(ProfileApi::addedCard({{"state", 200}}, "0012"), (kit::Value{{"id", nullptr}, {"no", "0012"}}));
}

TEST_F(ProfileRepliesTest, AStoredCardReadsItsIdAndNumberWhateverTheirShapeAndKeepsItselfAsItCame) {
  struct Case {
    const char* name;
    kit::Value row;
    std::string id;
    std::string no;
  };
  // A numeric no such as 20150001 reads as the text "20150001". Each card's stored member is its
  // row exactly as given, with extra fields, even when the row is a plain string.
  const Case cases[] = {
      {"texts", {{"id", "3"}, {"no", "20150001"}}, "3", "20150001"},
      {"numbers", {{"id", 3}, {"no", 20150001}}, "3", "20150001"},
      {"more fields", {{"id", "4"}, {"no", "7"}, {"state", 1}}, "4", "7"},
      {"null and \"null\"", {{"id", nullptr}, {"no", "null"}}, "", ""},
      {"missing fields", kit::Value::object(), "", ""},
      {"not a dictionary", "20150001", "", ""},
  };
  const std::vector<AttendanceCard> cards = ProfileApi::cards(test_support::rowsOf(cases));
  // A card comes back even for rows with no readable id or number, so rows and cards line up by
  // index.
  ASSERT_EQ(cards.size(), std::size(cases)) << "one card a row, in stored order";
  for (std::size_t row = 0; row < cards.size(); ++row) {
    const Case& each = cases[row];
    EXPECT_EQ(cards[row].id, each.id) << each.name;
    EXPECT_EQ(cards[row].no, each.no) << each.name;
    EXPECT_EQ(cards[row].stored, each.row) << each.name;
  }
  // A single object is not read as a one-row list.
  EXPECT_TRUE(ProfileApi::cards({{"id", "3"}, {"no", "1"}}).empty()) << "a list that is no array";
  EXPECT_TRUE(ProfileApi::cards(kit::Value()).empty());
}

}  // namespace
