#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/api/PmrReply.h"

namespace {

TEST(PmrReplyTest, EnvelopeFieldsReadWithoutTrustingTheShape) {
  const struct {
    const char* name;
    kit::Value reply;
    int state;
    bool succeeded;
    std::string msg;
    std::int64_t total;
  } cases[] = {
      {"numbers", {{"state", 200}, {"msg", "好"}, {"total", 3}}, 200, true, "好", 3},
      {"texts", {{"state", "200"}, {"msg", "ok"}, {"total", " 12 "}}, 200, true, "ok", 12},
      {"an id cursor beyond an int",
       {{"state", 200}, {"total", "9007199254740993"}},
       200,
       true,
       "",
       9007199254740993LL},
      {"refused", {{"state", 403}, {"msg", "请重新登录"}}, 403, false, "请重新登录", 0},
      {"a code of its own", {{"state", 1201}}, 1201, false, "", 0},
      {"nulls and the text null", {{"state", nullptr}, {"msg", "null"}, {"total", nullptr}}, 0, false, "", 0},
      {"malformed total", {{"state", 405}, {"total", "many"}}, 405, false, "", 0},
      {"missing everything", kit::Value::object(), 0, false, "", 0},
      {"an array", kit::Value::array({200, "ok"}), 0, false, "", 0},
      {"no reply at all", nullptr, 0, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PmrReply::state(c.reply), c.state);
    EXPECT_EQ(PmrReply::succeeded(c.reply), c.succeeded);
    EXPECT_EQ(PmrReply::msg(c.reply), c.msg);
    EXPECT_EQ(PmrReply::total(c.reply), c.total);
  }
}

TEST(PmrReplyTest, DataComesAsItCameOrInTheShapeAsked) {
  const kit::Value dictionary = {{"state", 200}, {"data", {{"id", "7"}}}, {"kid", {{"name", "小明"}}}, {"flag", 1}};
  EXPECT_EQ(PmrReply::data(dictionary), (kit::Value{{"id", "7"}}));
  EXPECT_EQ(PmrReply::dataDictionary(dictionary), (kit::Value{{"id", "7"}}));
  EXPECT_TRUE(PmrReply::dataArray(dictionary).empty());
  EXPECT_EQ(PmrReply::field(dictionary, "kid"), (kit::Value{{"name", "小明"}}));
  EXPECT_EQ(PmrReply::text(dictionary, "flag"), "1");
  EXPECT_TRUE(PmrReply::field(dictionary, "token").is_null());

  const kit::Value list = {{"data", kit::Value::array({1, 2})}};
  EXPECT_EQ(PmrReply::dataArray(list), kit::Value::array({1, 2}));
  EXPECT_TRUE(PmrReply::dataDictionary(list).empty());
  EXPECT_TRUE(PmrReply::data(nullptr).is_null());
}

TEST(PmrReplyTest, IntegerFieldsReadFromNumbersAndTexts) {
  const kit::Value row = {
      {"number", 42},       {"big", 9007199254740993LL}, {"fraction", 3.7},     {"text", " 17 "},  {"signed", "-5"},
      {"leading", "12abc"}, {"words", "many"},           {"null text", "null"}, {"null", nullptr}, {"list", {1, 2}}};
  const struct {
    const char* key;
    std::int64_t expected;
  } cases[] = {{"number", 42},  {"big", 9007199254740993LL},
               {"fraction", 3}, {"text", 17},
               {"signed", -5},  {"leading", 12},
               {"words", 0},    {"null text", 0},
               {"null", 0},     {"list", 0},
               {"missing", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(PmrReply::integer(row, c.key), c.expected);
  }
  EXPECT_EQ(PmrReply::integer(kit::Value::array({1}), "number"), 0);
}

}  // namespace
