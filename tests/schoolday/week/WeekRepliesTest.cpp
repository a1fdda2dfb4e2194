#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/records/UserData.h"
#include "schoolday/week/SchoolWeekApi.h"
#include "tests/core/StoreTest.h"

namespace {

// The tasks are stored as they are read, so the reader runs with the store open.
class WeekRepliesTest : public core_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    UserData::setUserData({{"id", "5"}, {"token", "T-5"}}, 1);
  }
};

TEST_F(WeekRepliesTest, AWorkPageReadsWhetherMoreFollowAndItsRefreshTimeWhateverTheirShape) {
  struct Case {
    const char* name;
    kit::Value reply;
    std::size_t works;
    std::string refreshTime;
    std::optional<bool> isNext;
  };
  const Case cases[] = {
      {"more follow",
       {{"data", {{{"id", "2"}}, {{"id", 1}}}}, {"refresh_time", "1733011200"}, {"isNext", "1"}},
       2,
       "1733011200",
       true},
      {"a number",
       {{"data", kit::Value::array()}, {"refresh_time", 1733011200}, {"isNext", 0}},
       0,
       "1733011200",
       false},
      {"missing", {{"data", kit::Value::array()}}, 0, "", std::nullopt},
      {"null and \"null\"", {{"refresh_time", nullptr}, {"isNext", "null"}}, 0, "", std::nullopt},
      {"data that is no array", {{"data", {{"id", "3"}}}, {"isNext", "yes"}}, 0, "", false},
  };
  for (const auto& each : cases) {
    const WorkPage page = SchoolWeekApi::workPage(each.reply);
    EXPECT_EQ(page.works.size(), each.works) << each.name;
    EXPECT_EQ(page.refresh_time, each.refreshTime) << each.name;
    EXPECT_EQ(page.isNext, each.isNext) << each.name;
  }
  EXPECT_EQ(SchoolWeekApi::workPage(cases[0].reply).works.at(0).id(), 2) << "in server order";
}

TEST_F(WeekRepliesTest, ATaskThatIsNoDictionaryIsStoredEmptyAndTheRestOfThePageStillReads) {
  const WorkPage page =
      SchoolWeekApi::workPage({{"data", kit::Value::array({"pmr", {{"id", 4}, {"piclist", {{{"res", "w/1.jpg"}}}}}})}});
  ASSERT_EQ(page.works.size(), 2u);
  EXPECT_FALSE(page.works[0].hasAnswer());
  EXPECT_EQ(page.works[1].id(), 4);
  EXPECT_EQ(page.works[1].piclist().size(), 1u);
}

TEST_F(WeekRepliesTest, AnAnswerIsTheReplysNewAnswerAsItCame) {
  const kit::Value answer = {{"id", 7}, {"hand_content", "画了一只猫"}, {"piclist", kit::Value::array()}};
  const std::pair<kit::Value, kit::Value> cases[] = {
      {{{"state", 200}, {"data_s", answer}}, answer},
      {{{"state", 200}, {"data", answer}}, kit::Value()},
      {"pmr", kit::Value()},
  };
  for (const auto& [reply, expected] : cases) EXPECT_EQ(SchoolWeekApi::answer(reply), expected) << reply.dump();
}

TEST_F(WeekRepliesTest, APictureWeekReadsItsRemarkAndPicturePathsWhateverTheirShape) {
  struct Case {
    const char* name;
    kit::Value entry;
    std::string remark;
    std::vector<std::string> pictures;
  };
  const kit::Value picture = {{"res", "week/1.jpg"}};
  const Case cases[] = {
      {"texts",
       {{"remark", "本周主题：春天"}, {"res", kit::Value::array({picture, {{"res", "week/2.jpg"}}})}},
       "本周主题：春天",
       {"week/1.jpg", "week/2.jpg"}},
      {"a number remark and a picture that is no dictionary",
       {{"remark", 3}, {"res", kit::Value::array({"week/1.jpg"})}},
       "3",
       {""}},
      {"null and \"null\"", {{"remark", "null"}, {"res", nullptr}}, "", {}},
      {"pictures that are no list", {{"res", picture}}, "", {}},
      {"not a dictionary", "week/1.jpg", "", {}},
  };
  for (const auto& each : cases) {
    const PictureWeek week = SchoolWeekApi::pictureWeek(each.entry);
    EXPECT_EQ(week.remark, each.remark) << each.name;
    EXPECT_EQ(week.pictures, each.pictures) << each.name;
  }
}

}  // namespace
