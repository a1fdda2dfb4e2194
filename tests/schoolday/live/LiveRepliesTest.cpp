/*
 * Tests LiveApi's readers of server replies: the watch grant, the camera list and a camera's
 * viewing periods. The replies carry loosely typed values: numbers as text, null, the text "null",
 * and wrong shapes. The fixture opens a store, because cameraList saves each camera as it reads
 * it, and logs in as user "5" so the saved rows have an owner.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "core/records/UserData.h"
#include "schoolday/live/LiveApi.h"
#include "tests/core/StoreTest.h"
#include "tests/support/ListReplies.h"

namespace {

// The cameras are stored as they are read, so the readers run with the store open.
class LiveRepliesTest : public core_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    UserData::setUserData({{"id", "5"}, {"token", "T"}}, 1);
  }
};

TEST_F(LiveRepliesTest, AGrantNeedsASucceededReplyThatSaysTheCameraMayBeWatched) {
  struct Case {
    const char* name;
    kit::Value reply;
    bool canWatch;
    std::string text;
    double timelong;
  };
  // A grant needs state 200, as a number or text, and a data dictionary whose isCanWatch is set.
  // State 400 refuses even with isCanWatch 1. The text comes from data's msg or, failing that, the
  // reply's msg. Null and "null" both read as empty. A timelong that is no number still grants,
  // with 0 seconds.
  const Case cases[] = {
      {"granted", {{"state", 200}, {"data", {{"isCanWatch", 1}, {"timelong", "600"}, {"token", "Y"}}}}, true, "", 600},
      {"granted, numbers as text", {{"state", "200"}, {"data", {{"isCanWatch", "1"}, {"timelong", 90}}}}, true, "", 90},
      {"not now", {{"state", 200}, {"data", {{"isCanWatch", 0}, {"msg", "未到开放时间"}}}}, false, "未到开放时间", 0},
      {"refused", {{"state", 400}, {"msg", "无权观看"}, {"data", {{"isCanWatch", 1}}}}, false, "无权观看", 0},
      {"null and \"null\"", {{"state", 200}, {"data", {{"isCanWatch", nullptr}, {"msg", "null"}}}}, false, "", 0},
      {"watch time that is no number",
       {{"state", 200}, {"data", {{"isCanWatch", 1}, {"timelong", "long"}}}},
       true,
       "",
       0},
      {"data that is no dictionary", {{"state", 200}, {"msg", "稍后再试"}, {"data", "1"}}, false, "稍后再试", 0},
      {"no reply", kit::Value(), false, "", 0},
  };
  for (const auto& each : cases) {
    const CameraGrant grant = LiveApi::cameraGrant(each.reply);
    EXPECT_EQ(grant.canWatch, each.canWatch) << each.name;
    EXPECT_EQ(grant.text, each.text) << each.name;
    EXPECT_DOUBLE_EQ(grant.timelong, each.timelong) << each.name;
  }
  // The grant's token is read from data alongside timelong; only the granted case carries one.
  EXPECT_EQ(LiveApi::cameraGrant(cases[0].reply).token, "Y");
}

TEST_F(LiveRepliesTest, TheListStoresEachCameraAndReadsWhatCameWithIt) {
  // The non-dictionary row "3" is dropped. The numeric id 1 is read as the text "1". The null
  // token becomes an empty string.
  const CameraList list =
      LiveApi::cameraList({{"state", 200},
                           {"live_msg", "播放失败："},
                           {"token", nullptr},
                           {"data", {{{"id", "2"}, {"name", "大一班"}}, "3", {{"id", 1}, {"name", "null"}}}}});
  EXPECT_EQ(list.live_msg, "播放失败：");
  EXPECT_EQ(list.token, "");
  ASSERT_EQ(list.cameras.size(), 2u) << "a row that is no dictionary names no camera";
  EXPECT_EQ(list.cameras[0].id(), "2");
  EXPECT_EQ(list.cameras[1].id(), "1");

  // Data that is null, the text "null", or a single dictionary instead of an array yields no
  // cameras.
  for (const kit::Value& data : {kit::Value(nullptr), kit::Value("null"), kit::Value{{"id", "1"}}}) {
    EXPECT_TRUE(LiveApi::cameraList({{"state", 200}, {"data", data}}).cameras.empty()) << data.dump();
  }
}

TEST_F(LiveRepliesTest, ACamerasViewingPeriodsReadTheirTimesWhateverTheirShape) {
  struct Case {
    const char* name;
    kit::Value row;
    ViewingPeriod period;
  };
  const Case cases[] = {
      {"texts", {{"start_time", "08:00:00"}, {"end_time", "11:30:00"}}, {"08:00:00", "11:30:00"}},
      {"numbers", {{"start_time", 8}, {"end_time", 1130}}, {"8", "1130"}},
      {"null and \"null\"", {{"start_time", nullptr}, {"end_time", "null"}}, {"", ""}},
      {"missing times", kit::Value::object(), {"", ""}},
      {"not a dictionary", "08:00~11:30", {"", ""}},
  };
  // Unlike cameraList, a row that is no dictionary is kept as an empty period, so the result has
  // exactly one entry per row.
  const std::vector<ViewingPeriod> periods = LiveApi::viewingPeriods(test_support::rowsOf(cases));
  ASSERT_EQ(periods.size(), std::size(cases)) << "one period a row, in stored order";
  for (std::size_t row = 0; row < periods.size(); ++row) {
    EXPECT_EQ(periods[row].start_time, cases[row].period.start_time) << cases[row].name;
    EXPECT_EQ(periods[row].end_time, cases[row].period.end_time) << cases[row].name;
  }
  // times must be an array: null, "null" or a lone dictionary give no periods at all.
  for (const kit::Value& times : {kit::Value(), kit::Value("null"), kit::Value{{"start_time", "08:00:00"}}}) {
    EXPECT_TRUE(LiveApi::viewingPeriods(times).empty()) << times.dump();
  }
}

}  // namespace
