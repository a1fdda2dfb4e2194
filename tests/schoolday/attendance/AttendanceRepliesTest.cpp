/*
 * Feeds hand-built replies to the static SchooldayApi readers and checks the typed records they
 * return. The inputs include odd shapes: rows that are not dictionaries, null or "null" fields,
 * numbers where text is expected, and data that is no array. The tests expect a list reader to
 * give one entry per array element, in server order, with defaults for parts it cannot read. They
 * expect an empty list when data is not an array.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "schoolday/SchooldayApi.h"
#include "tests/support/ListReplies.h"

namespace {

// Unlike okReply, this envelope carries no msg, so these readers are exercised with state and data
// only.
kit::Value reply(kit::Value data) { return {{"state", 200}, {"data", std::move(data)}}; }

TEST(AttendanceRepliesTest, AMonthsDaysReadTheirFlagAndWhetherTheyHaveARecord) {
  const auto days = SchooldayApi::signDays(reply(kit::Value::array(
      {{{"flag", "1"}}, {{"flag", 0}}, kit::Value::object(), "2016-03-04", {{"flag", nullptr}, {"note", "x"}}})));
  ASSERT_EQ(days.size(), 5u) << "one entry per day, whatever its shape";
  // Day 1 reads "1" and day 2's number 0 reads "0". The empty dictionary of day 3 and the bare
  // string of day 4 give no flag and no record. Day 5's null flag reads as empty text, yet it
  // counts as a record, being a non-empty dictionary.
  const std::vector<std::string> flags = {"1", "0", "", "", ""};
  const std::vector<bool> records = {true, true, false, false, true};
  for (std::size_t day = 0; day < days.size(); ++day) {
    EXPECT_EQ(days[day].flag, flags[day]) << "day " << day + 1;
    EXPECT_EQ(days[day].hasRecord, records[day]) << "day " << day + 1;
  }
  // A dictionary in data, rather than an array, gives no days at all, not one.
  EXPECT_TRUE(SchooldayApi::signDays(reply({{"flag", "1"}})).empty()) << "data that is no array";
}

TEST(AttendanceRepliesTest, ARankingReadsEachChildInOrderWhateverItsShape) {
  const auto ranks = SchooldayApi::signRanks(
      reply(kit::Value::array({{{"name", "乐乐"}, {"headerpic", "u/1.jpg"}, {"sex", 2}}, "pmr", {{"name", nullptr}}})));
  ASSERT_EQ(ranks.size(), 3u);
  EXPECT_EQ(ranks[0].name, "乐乐");
  EXPECT_EQ(ranks[0].headerpic, "u/1.jpg");
  // The number 2 for sex comes back as the text "2".
  EXPECT_EQ(ranks[0].sex, "2");
  // The bare string row and the row with a null name each still give an entry, with an empty name.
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
  // In the first case the sign array holds a dictionary and the string "x", and both are expected
  // to count as gates. In the second, an empty array, an empty object, the text "null" and a plain
  // string in place of a dictionary all count as absent parts.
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
    // empty() is expected to hold exactly when no gate, report, leave or remark was read, which is
    // every case but the first.
    EXPECT_EQ(record.empty(), each.gates == 0 && !each.report && !each.leave && each.remark.empty()) << each.name;
  }
}

TEST(AttendanceRepliesTest, AReportsAndALeavesStateReadsAsANumberWhateverItsShape) {
  // The state reads as an integer from a number or a numeric string, and null or non-numeric text
  // reads as 0. The daijie and qingjia parts stay present either way.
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

TEST(AttendanceRepliesTest, ACardSwipeReadsItsTextsWhateverTheirShape) {
  struct Case {
    const char* name;
    kit::Value row;
    CardLogEntry entry;
  };
  // A numeric card_no reads as its digits. Null, the text "null", a missing field and a row that
  // is no dictionary all give empty texts.
  const Case cases[] = {
      {"texts",
       {{"do_time", "2024-05-01 08:01:02"}, {"card_no", "30000001"}, {"pic", "/sign/1.jpg"}},
       {"2024-05-01 08:01:02", "30000001", "/sign/1.jpg"}},
      {"a number card", {{"card_no", 30000002}}, {"", "30000002", ""}},
      {"missing fields", kit::Value::object(), {}},
      {"null and \"null\"", {{"do_time", nullptr}, {"card_no", "null"}, {"pic", nullptr}}, {}},
      {"not a dictionary", 30000003, {}},
  };
  const std::vector<CardLogEntry> entries = SchooldayApi::cardLog(reply(test_support::rowsOf(cases)));
  ASSERT_EQ(entries.size(), std::size(cases)) << "one entry a row, in server order";
  for (std::size_t row = 0; row < entries.size(); ++row) {
    EXPECT_EQ(entries[row].do_time, cases[row].entry.do_time) << cases[row].name;
    EXPECT_EQ(entries[row].card_no, cases[row].entry.card_no) << cases[row].name;
    EXPECT_EQ(entries[row].pic, cases[row].entry.pic) << cases[row].name;
  }
  EXPECT_TRUE(SchooldayApi::cardLog(reply({{"card_no", "1"}})).empty()) << "data that is no array";
}

TEST(AttendanceRepliesTest, ARequestReadsItsTextsAndItsStateWhateverTheirShape) {
  struct Case {
    const char* name;
    kit::Value row;
    // id, add_time, state, content, teacher_name, start_time, end_time, instead_man, instead_tel,
    // confirm_pic
    RequestRecord request;
    bool done;
  };
  // A number given for instead_tel or id is read back as its digits, 13800000000 and "12". A null,
  // a "null" or a non-numeric state reads as 0.
  const Case cases[] = {
      {"a confirmed pick-up",
       {{"id", "11"},
        {"add_time", "2024-05-01 08:00:00"},
        {"state", "2"},
        {"content", "奶奶来接"},
        {"teacher_name", "王老师"},
        {"instead_man", "李奶奶"},
        {"instead_tel", 13800000000},
        {"confirm_pic", "/c/1.jpg"}},
       {"11", "2024-05-01 08:00:00", 2, "奶奶来接", "王老师", "", "", "李奶奶", "13800000000", "/c/1.jpg"},
       true},
      {"an approved leave",
       {{"id", 12}, {"state", 2}, {"start_time", "2024-05-02"}, {"end_time", "2024-05-03"}},
       {"12", "", 2, "", "", "2024-05-02", "2024-05-03", "", "", ""},
       true},
      {"a pending one", {{"state", "1"}}, {"", "", 1, "", "", "", "", "", "", ""}, false},
      {"missing fields", kit::Value::object(), {}, false},
      {"null", {{"state", nullptr}, {"content", nullptr}, {"confirm_pic", nullptr}}, {}, false},
      {"\"null\"", {{"id", "null"}, {"state", "null"}, {"teacher_name", "null"}}, {}, false},
      {"a state that is no number", {{"state", "approved"}}, {}, false},
      {"not a dictionary", "请假", {}, false},
  };
  // done() is expected only where the state read is 2; states 1 and 0 are not done.
  const std::vector<RequestRecord> requests = SchooldayApi::requests(reply(test_support::rowsOf(cases)));
  ASSERT_EQ(requests.size(), std::size(cases)) << "one request a row, in server order";
  for (std::size_t row = 0; row < requests.size(); ++row) {
    const RequestRecord& read = requests[row];
    const Case& each = cases[row];
    EXPECT_EQ(read.id, each.request.id) << each.name;
    EXPECT_EQ(read.add_time, each.request.add_time) << each.name;
    EXPECT_EQ(read.state, each.request.state) << each.name;
    EXPECT_EQ(read.done(), each.done) << each.name;
    EXPECT_EQ(read.content, each.request.content) << each.name;
    EXPECT_EQ(read.teacher_name, each.request.teacher_name) << each.name;
    EXPECT_EQ(read.start_time, each.request.start_time) << each.name;
    EXPECT_EQ(read.end_time, each.request.end_time) << each.name;
    EXPECT_EQ(read.instead_man, each.request.instead_man) << each.name;
    EXPECT_EQ(read.instead_tel, each.request.instead_tel) << each.name;
    EXPECT_EQ(read.confirm_pic, each.request.confirm_pic) << each.name;
  }
}

}  // namespace
