/*
 * Sends a form body of over 100 KiB straight through TrellHTTPRequest, with text that needs
 * escaping: &, +, =, %, spaces and non-ASCII. The service accepting it shows the body arrived
 * whole and escaped right.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/helpers/FuncPublic.h"
#include "core/http/TrellHTTPRequest.h"
#include "tests/server/client/ClientFixture.h"

namespace client_test {
namespace {

TEST_F(ClientTest, ALargeFormBodyArrivesWhole) {
  logIn();
  std::string message;
  while (message.size() < 100 * 1024) message += "point:main 崩溃 reason:a&b=c+d%20 ";
  // The sign covers every value, so a body cut short or escaped wrongly fails its check.
  const kit::Value params = PmrRequest::requestParam(
      {{"exception_message", message}, {"phone_device_no", FuncPublic::GetkeychainUUID()}, {"catge", 0}});

  // The Answer is shared with the completion, and runUntil turns the main loop until that
  // completion has filled it in.
  auto answer = std::make_shared<Answer>();
  TrellHTTPRequest::POST(apiBaseUrl() + "/Mobilev4/ClientInfo", params,
                         [answer](const TrellHTTPResult& result) { *answer = Answer::of(result); });
  ASSERT_TRUE(runUntil([&] { return answer->arrived; }));
  EXPECT_EQ(answer->error, std::nullopt);
  EXPECT_EQ(answer->state(), 200) << answer->reply.dump();
  EXPECT_EQ(answer->reply.value("msg", ""), "提交成功");
}

}  // namespace
}  // namespace client_test
