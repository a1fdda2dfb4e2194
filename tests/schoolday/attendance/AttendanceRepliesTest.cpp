#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "schoolday/SchooldayApi.h"

namespace {

kit::Value reply(kit::Value data) { return {{"state", 200}, {"data", std::move(data)}}; }

TEST(AttendanceRepliesTest, AMonthsDaysReadTheirFlagAndWhetherTheyHaveARecord) {
  const auto days = SchooldayApi::signDays(reply(kit::Value::array(
      {{{"flag", "1"}}, {{"flag", 0}}, kit::Value::object(), "2016-03-04", {{"flag", nullptr}, {"note", "x"}}})));
  ASSERT_EQ(days.size(), 5u) << "one entry per day, whatever its shape";
  const std::vector<std::string> flags = {"1", "0", "", "", ""};
  const std::vector<bool> records = {true, true, false, false, true};
  for (std::size_t day = 0; day < days.size(); ++day) {
    EXPECT_EQ(days[day].flag, flags[day]) << "day " << day + 1;
    EXPECT_EQ(days[day].hasRecord, records[day]) << "day " << day + 1;
  }
  EXPECT_TRUE(SchooldayApi::signDays(reply({{"flag", "1"}})).empty()) << "data that is no array";
}

TEST(AttendanceRepliesTest, ARankingReadsEachChildInOrderWhateverItsShape) {
  const auto ranks = SchooldayApi::signRanks(
      reply(kit::Value::array({{{"name", "乐乐"}, {"headerpic", "u/1.jpg"}, {"sex", 2}}, "pmr", {{"name", nullptr}}})));
  ASSERT_EQ(ranks.size(), 3u);
  EXPECT_EQ(ranks[0].name, "乐乐");
  EXPECT_EQ(ranks[0].headerpic, "u/1.jpg");
  EXPECT_EQ(ranks[0].sex, "2");
  EXPECT_EQ(ranks[1].name, "");
  EXPECT_EQ(ranks[2].name, "");
}

TEST(AttendanceRepliesTest, ADaysRecordHasOnlyThePartsThatCameFilled) {
  struct Case {
    const char* name;
    kit::Value data;
    std::size_t gates;
    bool report;
    bool leave;
    std::string remark;
  };
  const Case cases[] = {
      {"every part",
       {{"sign", {{{"categ", "sign_in"}}, "x"}},
        {"daijie", {{"state", 2}}},
        {"qingjia", {{"state", "1"}}},
        {"buzhu", {{"teacher_remark", "按时到园"}}}},
       2,
       true,
       true,
       "按时到园"},
      {"empty parts",
       {{"sign", kit::Value::array()}, {"daijie", kit::Value::object()}, {"qingjia", "null"}, {"buzhu", "remark"}},
       0,
       false,
       false,
       ""},
      {"a sign that is no array",
       {{"sign", {{"categ", "sign_in"}}}, {"buzhu", {{"teacher_remark", nullptr}}}},
       0,
       false,
       false,
       ""},
      {"not a dictionary", kit::Value::array({1}), 0, false, false, ""},
  };
  for (const auto& each : cases) {
    const SignDayRecord record = SchooldayApi::signDayRecord(reply(each.data));
    EXPECT_EQ(record.sign.size(), each.gates) << each.name;
    EXPECT_EQ(record.daijie.has_value(), each.report) << each.name;
    EXPECT_EQ(record.qingjia.has_value(), each.leave) << each.name;
    EXPECT_EQ(record.teacher_remark, each.remark) << each.name;
    EXPECT_EQ(record.empty(), each.gates == 0 && !each.report && !each.leave && each.remark.empty()) << each.name;
  }
}

TEST(AttendanceRepliesTest, AReportsAndALeavesStateReadsAsANumberWhateverItsShape) {
  const std::pair<kit::Value, std::int64_t> cases[] = {{2, 2}, {"2", 2}, {"1", 1}, {nullptr, 0}, {"yes", 0}};
  for (const auto& [state, expected] : cases) {
    const SignDayRecord record = SchooldayApi::signDayRecord(
        reply({{"daijie", {{"state", state}, {"confirm_pic", "c/1.jpg"}}}, {"qingjia", {{"state", state}}}}));
    ASSERT_TRUE(record.daijie && record.qingjia) << state.dump();
    EXPECT_EQ(record.daijie->state, expected) << state.dump();
    EXPECT_EQ(record.qingjia->state, expected) << state.dump();
    EXPECT_EQ(record.daijie->confirm_pic, "c/1.jpg");
  }
}

}  // namespace
