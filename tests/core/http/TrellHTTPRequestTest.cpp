#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "core/http/TrellHTTPClient.h"
#include "core/http/TrellHTTPRequest.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/UrlError.h"
#include "tests/core/CoreTest.h"
#include "tests/support/LoopbackServer.h"

namespace core_test {
namespace {

using test_support::LoopbackServer;

const kit::Error kParseError{
    "NSCocoaErrorDomain", 3840, "The data couldn’t be read because it isn’t in the correct format.", {}};

struct Outcome {
  int calls = 0;
  kit::Value reply;
  std::optional<kit::UrlResponse> response;
  std::optional<kit::Error> error;
};

TrellHTTPRequest::Completion recordInto(Outcome& outcome) {
  return [&outcome](const TrellHTTPResult& result) {
    ++outcome.calls;
    outcome.reply = replyBody(result);
    outcome.response = replyResponse(result);
    if (!result) outcome.error = result.error().error;
  };
}

// A server whose "/reply" answers what the test set last, and whose "/stall" answers only once
// released.
class TrellHTTPRequestTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    server.route("POST", "/reply", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mutex);
      response.status = status;
      response.set_content(body, contentType.c_str());
    });
    server.route("POST", "/stall", [this](const httplib::Request&, httplib::Response&) {
      std::unique_lock lock(mutex);
      released.wait(lock, [this] { return open; });
    });
    server.start();
  }

  void TearDown() override {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    released.notify_all();
    runUntil([] { return TrellHTTPRequest::runningRequestCount() == 0; });
    server.stop();
    CoreTest::TearDown();
  }

  void answer(int newStatus, std::string newBody, std::string newType = "application/json") {
    std::lock_guard lock(mutex);
    status = newStatus;
    body = std::move(newBody);
    contentType = std::move(newType);
  }

  Outcome post(const std::string& path, const kit::Value& params = nullptr) {
    Outcome outcome;
    TrellHTTPRequest::POST(server.url(path), params, recordInto(outcome));
    EXPECT_TRUE(runUntil([&] { return outcome.calls > 0; }));
    return outcome;
  }

  LoopbackServer server;
  std::mutex mutex;
  std::condition_variable released;
  bool open = false;
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

TEST_F(TrellHTTPRequestTest, EveryBodyIsReadAsJson) {
  const struct {
    const char* name;
    std::string body;
    kit::Value reply;
    std::optional<kit::Error> error;
  } cases[] = {
      {"object", R"({"state":200,"data":{"a":[1,2]}})", {{"state", 200}, {"data", {{"a", {1, 2}}}}}, std::nullopt},
      {"array", "[1,2]", {{"msg", "[1,2]"}}, std::nullopt},
      {"empty", "", {{"msg", ""}}, kParseError},
      {"text", "Service down", {{"msg", "Service down"}}, kParseError},
      {"invalid UTF-8", "{\"msg\":\"\xC3\x28\"}", kit::Value::object(), kParseError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer(200, c.body);
    const Outcome outcome = post("/reply");
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.reply, c.reply);
    EXPECT_EQ(outcome.error, c.error);
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->statusCode, 200);
  }
}

TEST_F(TrellHTTPRequestTest, Status500IsAnErrorUnlessTheBodyAlreadyFailed) {
  answer(500, R"({"state":500,"msg":"broken"})");
  Outcome outcome = post("/reply");
  EXPECT_EQ(outcome.reply, (kit::Value{{"state", 500}, {"msg", "broken"}}));
  EXPECT_EQ(outcome.error, (kit::Error{kit::kUrlErrorDomain, -1011, "Bad Server Response.", server.url("/reply")}));

  answer(500, "Internal Server Error", "text/plain");
  outcome = post("/reply");
  EXPECT_EQ(outcome.reply, (kit::Value{{"msg", "Internal Server Error"}}));
  EXPECT_EQ(outcome.error, kParseError);
  EXPECT_EQ(outcome.response->statusCode, 500);
}

TEST_F(TrellHTTPRequestTest, FormBodyUserAgentAndHeadersReachTheServer) {
  answer(200, "{}");
  TrellHTTPRequest::setDefaultUserAgent("pomaru/1.0 (test)");
  auto request =
      TrellHTTPRequest::create(server.url("/reply"), TrellHTTPMethod::POST, {{"q", "a b&c"}, {"n", 12}}, nullptr);
  request->signRequestWithUsername("user", "password");
  request->start();
  ASSERT_TRUE(runUntil([&] { return request->isFinished(); }));
  const auto received = server.requests().back();
  EXPECT_EQ(received.body, "n=12&q=a%20b%26c");
  EXPECT_EQ(received.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(received.header("User-Agent"), "pomaru/1.0 (test)");
  EXPECT_EQ(received.header("Authorization"), "Basic dXNlcjpwYXNzd29yZA==");
}

TEST_F(TrellHTTPRequestTest, TimeOutCompletesOnceWithoutReply) {
  Outcome outcome;
  auto request = TrellHTTPRequest::POST(server.url("/stall"), nullptr, recordInto(outcome));
  const int runningBefore = TrellHTTPRequest::runningRequestCount();
  EXPECT_TRUE(request->isExecuting());
  clock->advance(19.9);
  kit::RunLoop::main().runPending();
  EXPECT_EQ(outcome.calls, 0);

  clock->advance(0.1);
  kit::RunLoop::main().runPending();
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.reply.is_null());
  EXPECT_FALSE(outcome.response);
  EXPECT_EQ(outcome.error, (kit::Error{kit::kUrlErrorDomain, -1001, "The operation timed out.", server.url("/stall")}));
  EXPECT_TRUE(request->isFinished());
  EXPECT_EQ(TrellHTTPRequest::runningRequestCount(), runningBefore - 1);

  // Letting the server answer now must not complete the request a second time.
  {
    std::lock_guard lock(mutex);
    open = true;
  }
  released.notify_all();
  kit::RunLoop::main().runUntil([] { return false; }, 0.2);
  EXPECT_EQ(outcome.calls, 1);
}

TEST_F(TrellHTTPRequestTest, CancelledRequestNeverCompletes) {
  Outcome outcome;
  auto request = TrellHTTPRequest::POST(server.url("/stall"), {{"a", "1"}}, recordInto(outcome));
  request->cancel();
  EXPECT_TRUE(request->isFinished());
  EXPECT_TRUE(request->isCancelled());
  clock->advance(60);
  kit::RunLoop::main().runUntil([] { return false; }, 0.2);
  EXPECT_EQ(outcome.calls, 0);
}

TEST_F(TrellHTTPRequestTest, CancelOnlyActsWhileExecuting) {
  answer(200, "{}");
  Outcome outcome;
  auto request = TrellHTTPRequest::create(server.url("/reply"), TrellHTTPMethod::POST, nullptr, recordInto(outcome));
  request->cancel();
  EXPECT_FALSE(request->isCancelled());
  request->start();
  ASSERT_TRUE(runUntil([&] { return outcome.calls > 0; }));
  EXPECT_EQ(outcome.calls, 1);
}

TEST_F(TrellHTTPRequestTest, ClientSharesItsSettingsAndCancelsByPath) {
  answer(200, "{}");
  auto client = TrellHTTPClient::sharedClientWithIdentifier("test");
  EXPECT_EQ(TrellHTTPClient::sharedClientWithIdentifier("test"), client);
  EXPECT_NE(TrellHTTPClient::sharedClient(), client);
  client->basePath = server.url("");
  client->baseParameters = {{"app", "pomaru"}, {"page", 0}};
  client->userAgent = "client-agent";
  client->setValue("yes", "X-Test");
  client->setBasicAuthWithUsername("user", "password");

  Outcome stalled;
  Outcome answered;
  client->POST("/stall", nullptr, recordInto(stalled));
  client->POST("/reply", {{"page", 3}}, recordInto(answered));
  client->cancelRequestsWithPath("/stall");
  ASSERT_TRUE(runUntil([&] { return answered.calls > 0; }));
  EXPECT_EQ(stalled.calls, 0);

  const auto received = server.requests().back();
  EXPECT_EQ(received.path, "/reply");
  EXPECT_EQ(received.body, "app=pomaru&page=3");
  EXPECT_EQ(received.header("User-Agent"), "client-agent");
  EXPECT_EQ(received.header("X-Test"), "yes");
  EXPECT_EQ(received.header("Authorization"), "Basic dXNlcjpwYXNzd29yZA==");
}

}  // namespace
}  // namespace core_test
