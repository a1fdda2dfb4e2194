#include "tests/core/api/SchoolTest.h"

#include "core/helpers/FuncPublic.h"

namespace core_test {

PmrRequest::Block recorder(const std::shared_ptr<Reply>& reply) {
  return [reply](const TrellHTTPResult& result) {
    ++reply->calls;
    reply->reply = replyBody(result);
    reply->response = replyResponse(result);
    if (!result) reply->error = result.error().error;
  };
}

void SchoolTest::SetUp() {
  CoreTest::SetUp();
  school = std::make_unique<test_support::SchoolFake>();
  installSettings(school->settingsDocument());
  FuncPublic::SaveDefaultInfo("DEV-1", "APPUUID_P");
  school->setSession("", "DEV-1");
}

void SchoolTest::TearDown() {
  EXPECT_EQ(school->signFailures(), 0);
  // Stalled requests get their answer now; let every request finish before the loop is reset.
  school.reset();
  runUntil([] { return TrellHTTPRequest::runningRequestCount() == 0; });
  CoreTest::TearDown();
}

void SchoolTest::logIn(const std::string& token) {
  FuncPublic::SaveDefaultInfo(token, "mUserToken");
  school->setSession(token, "DEV-1");
}

Reply SchoolTest::post(const kit::Value& path, const kit::Value& params, RequestOwner owner) {
  auto reply = std::make_shared<Reply>();
  PmrRequest::postUrl(path, params, std::move(owner), recorder(reply));
  EXPECT_TRUE(runUntil([&] { return reply->calls > 0; }));
  return *reply;
}

}  // namespace core_test
