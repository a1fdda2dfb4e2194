#include <gtest/gtest.h>

#include <optional>
#include <string>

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

}  // namespace
