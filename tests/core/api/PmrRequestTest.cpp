#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "core/api/SelfSignedParams.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Md5.h"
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

// A full URL's query travels as it stands and stays out of the signed text, which holds the body's
// fields alone; what must be signed is sent in the body, and a query may repeat it.
TEST_F(PmrRequestTest, AFullUrlsQueryTravelsOutsideTheSignedText) {
  const struct {
    const char* name;
    const char* token;  // stored "mUserToken"; empty: logged out
    const char* path;   // the full URL after the fake's base
    kit::Value params;
    const char* query;                        // as it arrives
    const char* signedText;                   // after "key=" and the request salt
    std::map<std::string, std::string> form;  // as it arrives, "sign" aside
  } cases[] = {
      {"a lookup by id",
       "TOK",
       "/EaseMob/Index/getEaseMobInfoById?acc_id=7&flag=0",
       nullptr,
       "acc_id=7&flag=0",
       "&TOK&DEV-1",
       {{"token", "TOK"}}},
      {"logged out, signed by the device alone",
       "",
       "/EaseMob/Index/getEaseMobInfoById?acc_id=7&flag=0",
       nullptr,
       "acc_id=7&flag=0",
       "&&DEV-1",
       {{"token", ""}}},
      {"escaped query values",
       "TOK",
       "/EaseMob/Friend/search?p=%E7%8E%8B%20a%26b&owner=pmr5",
       kit::Value::object(),
       "p=%E7%8E%8B%20a%26b&owner=pmr5",
       "&TOK&DEV-1",
       {{"token", "TOK"}}},
      {"names in the query and in the body",
       "TOK",
       "/EaseMob/Friend/delete?owner=pmr5&friend=pmr2",
       {{"owner", "pmr5"}, {"friend", "pmr2"}},
       "owner=pmr5&friend=pmr2",
       "&owner=pmr5&friend=pmr2&TOK&DEV-1",
       {{"owner", "pmr5"}, {"friend", "pmr2"}, {"token", "TOK"}}},
      {"a path ending in \"?\"",
       "TOK",
       "/EaseMob/Chatgroups/getChatgroupsUsers?",
       {{"group_id", "g1"}},
       "",
       "&group_id=g1&TOK&DEV-1",
       {{"group_id", "g1"}, {"token", "TOK"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logIn(c.token);
    const std::string url = school->baseUrl() + c.path;
    const std::string apiPath = std::string(c.path).substr(0, std::string_view(c.path).find('?'));
    school->script(apiPath, kit::Value{{"state", 200}});
    EXPECT_EQ(post(url, c.params).reply["state"], 200);
    const auto requests = school->requests(apiPath);
    ASSERT_FALSE(requests.empty());
    auto form = requests.back().form;
    EXPECT_EQ(requests.back().query, c.query);
    EXPECT_EQ(form["sign"], kit::md5Hex("key=" + school->salts().request + c.signedText).substr(3, 20));
    form.erase("sign");
    EXPECT_EQ(form, c.form);
  }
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
