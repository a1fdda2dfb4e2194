#include <gtest/gtest.h>

#include "core/api/SelfSignedParams.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"
#include "tests/core/api/SchoolTest.h"

namespace core_test {
namespace {

using test_support::ScriptedReply;

using PmrRequestTest = SchoolTest;

// A loopback port that nothing listens on any more.
int closedPort() {
  test_support::LoopbackServer server;
  server.start();
  const int port = server.port();
  server.stop();
  return port;
}

TEST_F(PmrRequestTest, ApiPathsGoUnderMobilev4SignedWithTheToken) {
  logIn("TOK");
  school->script("/notice/lists", kit::Value{{"state", 200}, {"data", kit::Value::array()}});
  const Reply reply = post("/notice/lists", {{"page", 2}, {"token", "stale"}});

  EXPECT_EQ(reply.reply, (kit::Value{{"state", 200}, {"data", kit::Value::array()}}));
  EXPECT_EQ(reply.response->statusCode, 200);
  EXPECT_FALSE(reply.error);
  EXPECT_EQ(toastText(), "");
  const auto requests = school->requests("/notice/lists");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].urlPath, "/Mobilev4/notice/lists");
  EXPECT_EQ(requests[0].form.at("page"), "2");
  EXPECT_EQ(requests[0].form.at("token"), "TOK");
  EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].userAgent, "pomaru/1.0.0 (iPhone; iOS " + kit::Device::systemVersion() + "; Scale/2.00)");
}

TEST_F(PmrRequestTest, FullUrlsKeepTheirQueryOutOfTheSignature) {
  school->script("/EaseMob/friend/detail", kit::Value{{"state", 200}});
  const Reply reply = post(school->baseUrl() + "/EaseMob/friend/detail?acc_id=7&flag=0", nullptr);
  EXPECT_EQ(reply.reply["state"], 200);
  const auto requests = school->requests("/EaseMob/friend/detail");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].query, "acc_id=7&flag=0");
  EXPECT_EQ(requests[0].form.size(), 2u);  // only sign and token
  EXPECT_EQ(requests[0].form.at("token"), "");
}

TEST_F(PmrRequestTest, HttpsMarksAFullUrlToo) {
  const std::string url = "https://127.0.0.1:" + std::to_string(closedPort()) + "/EaseMob/x";
  const Reply reply = post(url, nullptr);
  ASSERT_TRUE(reply.error);
  EXPECT_EQ(reply.error->failingUrl, url);
  EXPECT_TRUE(school->requests().empty());
}

TEST_F(PmrRequestTest, SelfSignedParametersGoUnchangedWithoutToken) {
  logIn("TOK");
  school->script("/Version", kit::Value{{"state", 200}, {"data", {{"version", "1.0"}}}});
  const kit::Value params = SelfSignedParams::version();
  post("/Version", params);
  const auto requests = school->requests("/Version");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].form,
            (std::map<std::string, std::string>{{"app_type", "ios"}, {"sign", params["sign"].get<std::string>()}}));
}

TEST_F(PmrRequestTest, TransportFailuresShowAToastAndStillComplete) {
  school->script("/missing", ScriptedReply::text("Not Found", 404));
  Reply reply = post("/missing", nullptr);
  EXPECT_EQ(toastText(), "连接失败，请重试");
  EXPECT_EQ(reply.reply, (kit::Value{{"msg", "Not Found"}}));
  EXPECT_EQ(reply.response->statusCode, 404);

  reply = post("http://127.0.0.1:" + std::to_string(closedPort()) + "/x", nullptr);
  EXPECT_EQ(toastText(), "当前网络不稳定，请重试");
  EXPECT_TRUE(reply.reply.is_null());
  EXPECT_FALSE(reply.response);

  school->script("/slow", ScriptedReply::stalled());
  auto slow = std::make_shared<Reply>();
  PmrRequest::postUrl("/slow", nullptr, nullptr, recorder(slow));
  ASSERT_TRUE(runUntil([&] { return !school->requests("/slow").empty(); }));
  clock->advance(20);
  kit::RunLoop::main().runPending();
  EXPECT_EQ(slow->calls, 1);
  EXPECT_EQ(slow->error->code, -1001);
  EXPECT_EQ(toastText(), "请求超时");
}

TEST_F(PmrRequestTest, AScreenOwnerShowsTheProgressHudUntilItsReply) {
  school->script("/notice/lists", ScriptedReply::stalled());
  auto screen = std::make_shared<kit::ViewController>();
  auto reply = std::make_shared<Reply>();
  PmrRequest::postUrl("/notice/lists", nullptr, screen, recorder(reply));
  EXPECT_TRUE(kit::ProgressHUD::isVisible());
  clock->advance(20);
  kit::RunLoop::main().runPending();
  EXPECT_EQ(reply->calls, 1);
  EXPECT_FALSE(kit::ProgressHUD::isVisible());

  school->script("/plain", kit::Value{{"state", 200}});
  struct NotAScreen {};
  post("/plain", nullptr, std::make_shared<NotAScreen>());
  post("/plain", nullptr, std::make_shared<kit::View>());
  EXPECT_FALSE(kit::ProgressHUD::isVisible());
}

}  // namespace
}  // namespace core_test
