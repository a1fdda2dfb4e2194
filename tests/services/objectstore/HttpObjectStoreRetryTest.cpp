/*
 * Tests HttpObjectStore's retries, credentials, time-outs and signing against a scripted loopback
 * server, once for each put form. The server answers each PUT with the next scripted status and
 * moves the client's ManualClock by a fixed step. Time therefore passes for the client only as
 * answers go out. Requests the server recorded are checked for count, path, body, date header and
 * signature. The signature is checked with the same UploadCredentials that issued the client's key
 * pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Digest.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/UrlError.h"
#include "server/media/ObjectStoreAuth.h"
#include "server/media/UploadCredentials.h"
#include "services/ObjectStoreError.h"
#include "services/objectstore/HttpObjectStore.h"
#include "tests/services/objectstore/HttpObjectStoreFixture.h"
#include "tests/support/LoopbackServer.h"

namespace services::test {
namespace {

// The client clock's starting time and the credential's issue time; the credential stays valid for
// 86'400 seconds after it.
constexpr double kStart = 1'700'000'000.0;
const school::UploadCredentials kCredentials("a key of the service's own");
const auto kCredential = kCredentials.issue(school::Session{.tokenHash = "a login's token hash",
                                                            .accountId = 1,
                                                            .deviceNo = "a test device",
                                                            .issuedAt = kStart,
                                                            .expiresAt = kStart + 86'400,
                                                            .ended = false},
                                            kStart);
const std::string kKey = "kid/2023-11-14/1700000000i0.jpg";

// A stand-in for the object-store service: answers each PUT with the next scripted status (the
// last one repeats), moving the client's clock by a step meanwhile.
class HttpObjectStoreRetryTest : public ::testing::TestWithParam<PutForm> {
 protected:
  void SetUp() override {
    // The handler runs on the server's threads while script runs on the test thread, so both lock
    // mutex_. The index stops at the last status, which then repeats: {503, 200} answers 503, then
    // 200, then 200 again.
    server.route("PUT", "/oss/.*", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      response.status = statuses_[std::min(answered_++, statuses_.size() - 1)];
      response.set_content(R"({"code":"Scripted","message":"as the test asked"})", "application/json");
      // Moving the clock inside the handler makes each later try start, and be signed, at a later
      // time.
      clock->advance(clockStep_);
    });
    server.start();
  }
  // Drops work left on the main loop so it cannot reach the next test.
  void TearDown() override { kit::RunLoop::main().reset(); }

  void script(std::vector<int> statuses, double clockStep = 0) {
    std::lock_guard lock(mutex_);
    statuses_ = std::move(statuses);
    clockStep_ = clockStep;
    // Restarting the count makes each script begin from its first status.
    answered_ = 0;
  }
  kit::Result<void> put(const std::string& endpoint, const std::string& key = kKey) {
    ObjectStoreConfiguration configuration;
    configuration.endpoint = endpoint;
    configuration.accessKeyId = kCredential.accessKeyId;
    configuration.accessKeySecret = kCredential.accessKeySecret;
    // A new store per put, so no state carries from one case to the next.
    HttpObjectStore store(configuration, clock);
    return putRunningMainLoop(store, GetParam(), "pomaru-img", key, bytes);
  }

  test_support::LoopbackServer server;
  std::shared_ptr<kit::ManualClock> clock = std::make_shared<kit::ManualClock>(kStart);
  // The explicit length keeps the NUL and the bytes after it; built from a plain C string, the
  // data would stop at the NUL.
  const kit::Data bytes = kit::dataFromString(std::string_view("\xFF\xD8 a photo\0 with a NUL", 22));

 private:
  std::mutex mutex_;
  std::vector<int> statuses_ = {200};
  double clockStep_ = 0;
  std::size_t answered_ = 0;
};

// 5xx answers are tried again up to three times, four tries in all; a 4xx ends the put at once.
// For example {502, 403} makes two tries and fails on the 403, and {500, 500, 500, 200} stores on
// the fourth try.
TEST_P(HttpObjectStoreRetryTest, ServerErrorsAreTriedAgainThreeTimes) {
  const struct {
    std::vector<int> statuses;
    std::size_t tries;
    const char* failure;  // nullptr: stored
  } cases[] = {
      {{500, 500, 500, 200}, 4, nullptr},
      {{503, 200}, 2, nullptr},
      {{500}, 4, "The object store failed after 4 tries with HTTP 500 Scripted (as the test asked)."},
      {{502, 403}, 2, "The object store refused the upload with HTTP 403 Scripted (as the test asked)."},
      {{404}, 1, "The object store refused the upload with HTTP 404 Scripted (as the test asked)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.statuses));
    script(c.statuses);
    // The server's record grows across cases, so tries are counted as the difference from before
    // this case.
    const std::size_t before = server.requests().size();
    const auto stored = put(server.url("/oss"));
    if (c.failure) {
      ASSERT_FALSE(stored.ok());
      EXPECT_EQ(stored.error().domain, kObjectStoreErrorDomain);
      EXPECT_EQ(stored.error().code, static_cast<int>(ObjectStoreErrorCode::storageFailed));
      EXPECT_EQ(stored.error().description, c.failure);
      // The failing URL is the endpoint followed by bucket and key.
      EXPECT_EQ(stored.error().failingUrl, server.url("/oss/pomaru-img/" + kKey));
    } else {
      EXPECT_TRUE(stored.ok()) << stored.error().description;
    }
    EXPECT_EQ(server.requests().size() - before, c.tries);
  }
}

// The source's reason reaches the put, no request goes out without a credential, and a failure is
// not kept: the next put asks again.
TEST_P(HttpObjectStoreRetryTest, ACredentialThatCannotBeHadFailsThePutWithTheSourcesReason) {
  int asked = 0;
  ObjectStoreConfiguration configuration;
  configuration.endpoint = server.url("/oss");
  configuration.credentials = [&asked](auto answer) {
    ++asked;
    answer(kit::failure(kit::Error::described("test", "the school service is down")));
  };
  HttpObjectStore store(configuration, clock);
  for (int put = 1; put <= 2; ++put) {
    const auto stored = putRunningMainLoop(store, GetParam(), "pomaru-img", kKey, bytes);
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.error().code, static_cast<int>(ObjectStoreErrorCode::storageFailed));
    EXPECT_EQ(stored.error().description, "No upload credential could be had: the school service is down");
    EXPECT_EQ(asked, put);
  }
  // Neither put sent anything, because no request goes out without a credential.
  EXPECT_TRUE(server.requests().empty());
}

TEST_P(HttpObjectStoreRetryTest, AnUnreachableServiceFailsAfterTheRetries) {
  const auto stored = put("http://127.0.0.1:9/oss");
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.error().domain, kit::kUrlErrorDomain);
  EXPECT_EQ(stored.error().code, kit::UrlErrorCannotConnectToHost);
  // A connection failure is retried like a 5xx: the message counts four tries.
  EXPECT_EQ(stored.error().description, "The upload failed after 4 tries: Could not connect to the server.");
}

TEST_P(HttpObjectStoreRetryTest, NoTryStartsOnceTheWholePutOutlastedItsTimeOut) {
  // 24 * 3600 + 1 is 86401 seconds, one past the 86400 the expected message names. After the first
  // 500 the clock is already past the limit, so no second try starts and the put ends in a
  // time-out after one request.
  script({500}, 24 * 3600 + 1);
  const auto stored = put(server.url("/oss"));
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.error().domain, kit::kUrlErrorDomain);
  EXPECT_EQ(stored.error().code, kit::UrlErrorTimedOut);
  EXPECT_EQ(stored.error().description, "The upload did not end within 86400 seconds (1 try): The request timed out.");
  EXPECT_EQ(server.requests().size(), 1u);
}

// Each try is signed anew at its own time, over the key as given (the path carries it escaped).
TEST_P(HttpObjectStoreRetryTest, EachTryIsSignedForItsTimeKeyAndBytes) {
  script({500, 200}, 60);
  // A space, a plus, a percent sign and non-ASCII characters, all of which must be escaped in the
  // path and still arrive as given.
  const std::string key = "kid/2023-11-14/a b+c%d 照片.jpg";
  ASSERT_TRUE(put(server.url("/oss/"), key).ok());

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  const school::ObjectStoreAuth auth(kCredentials);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& request = requests[i];
    const std::string date = request.header("x-pomaru-date");
    EXPECT_EQ(date, std::to_string(static_cast<long long>(kStart) + 60 * static_cast<long long>(i)));
    EXPECT_EQ(request.path, "/oss/pomaru-img/" + key);
    EXPECT_EQ(request.body, std::string(bytes.begin(), bytes.end()));
    // The check time is the request's own date, so the verdict turns only on the credential and
    // not on clock skew.
    const auto claim = auth.claimOf(request.header("Authorization"), date, std::stod(date));
    EXPECT_EQ(claim.verdict, school::ObjectStoreAuth::Verdict::accepted);
    // The signature must cover this request's bucket, key, date and body hash, so each try is
    // signed anew.
    EXPECT_TRUE(school::ObjectStoreAuth::signs(claim, "pomaru-img", key, date, kit::sha256Hex(request.body)));
  }
}

// Runs every test once per form, named Synchronous or Asynchronous.
INSTANTIATE_TEST_SUITE_P(BothForms, HttpObjectStoreRetryTest,
                         ::testing::Values(PutForm::synchronous, PutForm::asynchronous),
                         [](const auto& info) { return putFormName(info.param); });

}  // namespace
}  // namespace services::test
