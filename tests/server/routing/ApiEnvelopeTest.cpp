/*
 * Checks how route answers become the JSON envelope the application reads. ApiEnvelope::of takes
 * an ApiAnswer, either a reply built by ApiReply or a refusal from refuse, and gives a numeric
 * state and a body with data, msg and state keys in sorted order, plus total for pages and any
 * extras. The second test drives a route-shaped function whose store write fails: KIT_TRY must
 * turn that into a serverError refusal with a fixed message, and savedReply must do the same for a
 * false flag or a failed result.
 */
#include <gtest/gtest.h>

#include "server/routing/ApiEnvelope.h"

namespace {

using school::ApiAnswer;
using school::ApiEnvelope;
using school::ApiReply;
using school::ApiState;
using school::refuse;

TEST(ApiEnvelopeTest, WritesRepliesAndRefusalsAsTheApplicationReadsThem) {
  // Each case pairs an answer with the state the envelope must carry and the exact body string it
  // must write, so key order and text encoding are compared byte for byte.
  struct Case {
    const char* name;
    ApiAnswer answer;
    int state;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"a reply", ApiReply::success({{"id", "7"}}, "添加成功"), 200,
       R"({"data":{"id":"7"},"msg":"添加成功","state":200})"},
      {"a page", ApiReply::page(kit::Value::array({1, 2}), 3), 200,
       R"({"data":[1,2],"msg":"成功","state":200,"total":3})"},
      // An extra never replaces one of the envelope's own fields.
      {"extras", ApiReply::success().with("data_s", "x").with("state", 1), 200,
       R"({"data":{},"data_s":"x","msg":"成功","state":200})"},
      {"a refusal", refuse(ApiState::badRequest, "页码错误"), 400, R"({"data":{},"msg":"页码错误","state":400})"},
      {"a gone post", refuse(ApiState::postGone, "该圈子已被删除"), 400404,
       R"({"data":{},"msg":"该圈子已被删除","state":400404})"},
      {"broken text", ApiReply::success({{"name", "a\xff"}}), 200,
       "{\"data\":{\"name\":\"a\xEF\xBF\xBD\"},\"msg\":\"成功\",\"state\":200}"},
  };
  // The case name is streamed into each failure so a failing row can be told apart from the other
  // five.
  for (const auto& c : cases) {
    const auto envelope = ApiEnvelope::of(c.answer);
    EXPECT_EQ(envelope.state, c.state) << c.name;
    EXPECT_EQ(envelope.body(), c.body) << c.name;
  }
}

// A write that always fails with a store-domain error, used to drive routeThatWrites down its
// failure path.
kit::Result<void> failedWrite() { return kit::failure(kit::Error::described("store", "disk full")); }

// Shaped like a route handler: KIT_TRY returns early when write() fails, so the success reply is
// reached only after a successful write.
ApiAnswer routeThatWrites(kit::Result<void> (*write)()) {
  KIT_TRY(write());
  return ApiReply::success({}, "删除成功");
}

TEST(ApiEnvelopeTest, AStoreWriteThatFailsIsRefusedAsUnsaved) {
  const auto answer = routeThatWrites(failedWrite);
  ASSERT_FALSE(answer.ok());
  // The store's error becomes an ApiRefusal with serverError and a fixed message, not the store's
  // own description text.
  EXPECT_EQ(answer.error(), school::ApiRefusal(ApiState::serverError, "保存失败，请稍后再试"));

  EXPECT_EQ(routeThatWrites([] { return kit::Result<void>(); })->msg, "删除成功");
  // savedReply accepts both a bool and a kit::Result<void>: false or a failure gives serverError,
  // and true gives the success reply with the given message.
  EXPECT_EQ(school::savedReply(false, "删除成功").error().state, ApiState::serverError);
  EXPECT_EQ(school::savedReply(failedWrite(), "删除成功").error().state, ApiState::serverError);
  EXPECT_EQ(school::savedReply(true, "删除成功")->msg, "删除成功");
}

}  // namespace
