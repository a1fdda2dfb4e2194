#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "tests/server/RawConnection.h"
#include "tests/server/ServiceFixture.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Every connection here comes from this address.
constexpr const char* kClient = "127.0.0.2";

class KeepAliveTest : public ServiceFixture {
 protected:
  // The version check as raw bytes: `requestLine` and `headers` (each ending in CRLF) vary.
  std::string versionRequest(const std::string& requestLine = "POST /Mobilev4/Version HTTP/1.1\r\n",
                             const std::string& headers = "") {
    // Content-Length below is taken from this body, so a changed request line or headers never
    // breaks the framing.
    const std::string body = formBody(signer().signSelf({{"app_type", "ios"}}));
    return requestLine + "Host: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }

  static bool answeredVersion(const std::string& answer) {
    // Both checks are needed, because the API reports some failures as HTTP 200 with another state
    // in the body.
    return answer.starts_with("HTTP/1.1 200") && answer.find("\"state\":200") != std::string::npos;
  }
};

TEST_F(KeepAliveTest, OneConnectionCarriesRequestAfterRequest) {
  RawConnection connection(kClient, port());
  ASSERT_TRUE(connection.connected());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(connection.send(versionRequest()));
    const std::string answer = connection.readAnswer(5s);
    EXPECT_TRUE(answeredVersion(answer)) << answer;
    // The reply must not announce a close, since the next iteration reuses the connection.
    EXPECT_EQ(answer.find("Connection: close"), std::string::npos) << answer;
  }
  // Two requests sent at once are answered in turn.
  ASSERT_TRUE(connection.send(versionRequest() + versionRequest()));
  EXPECT_TRUE(answeredVersion(connection.readAnswer(5s)));
  EXPECT_TRUE(answeredVersion(connection.readAnswer(5s)));
  // Still open 100 ms after both replies.
  EXPECT_FALSE(connection.closedWithin(100ms));
}

TEST_F(KeepAliveTest, OneConnectionCarriesTheApiAndTheWorkersRequestsInAnyOrder) {
  // The gate answers the API on whichever of its threads holds the connection, and passes the
  // rest to the workers: two connections, so that one of them is not held where the workers are.
  const std::string forWorkers = "GET /no/such/page HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  std::vector<std::unique_ptr<RawConnection>> connections;
  for (int i = 0; i < 2; ++i) connections.push_back(std::make_unique<RawConnection>(kClient, port()));
  for (auto& connection : connections) {
    ASSERT_TRUE(connection->send(versionRequest()));
    EXPECT_TRUE(answeredVersion(connection->readAnswer(5s)));
    ASSERT_TRUE(connection->send(forWorkers));
    const std::string missing = connection->readAnswer(5s);
    EXPECT_TRUE(missing.starts_with("HTTP/1.1 404")) << missing;
    // Sent at once, they are answered in turn all the same.
    ASSERT_TRUE(connection->send(versionRequest() + forWorkers + versionRequest()));
    EXPECT_TRUE(answeredVersion(connection->readAnswer(5s)));
    EXPECT_TRUE(connection->readAnswer(5s).starts_with("HTTP/1.1 404"));
    EXPECT_TRUE(answeredVersion(connection->readAnswer(5s)));
    EXPECT_FALSE(connection->closedWithin(100ms));
  }
}

TEST_F(KeepAliveTest, TheApiAnswersWhatItCannotServeInItsEnvelope) {
  // A multipart form and a bad query escape get state 400. The path escape %56 decodes to 'V', so
  // the Version route answers with 200. An unknown route gets 404.
  const struct {
    const char* name;
    std::string request;
    const char* state;
  } cases[] = {
      {"a multipart form",
       "POST /Mobilev4/Version HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: 0\r\n\r\n",
       "\"state\":400"},
      {"a broken query", versionRequest("POST /Mobilev4/Version?a=%zz HTTP/1.1\r\n"), "\"state\":400"},
      {"an escaped path", versionRequest("POST /Mobilev4/%56ersion HTTP/1.1\r\n"), "\"state\":200"},
      {"no such route", versionRequest("POST /Mobilev4/NoSuchRoute HTTP/1.1\r\n"), "\"state\":404"},
  };
  for (const auto& [name, request, state] : cases) {
    SCOPED_TRACE(name);
    RawConnection connection(kClient, port());
    ASSERT_TRUE(connection.send(request));
    const std::string answer = connection.readAnswer(5s);
    // On the wire every case is 200. The outcome shows only in the JSON state.
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_NE(answer.find(state), std::string::npos) << answer;
  }
}

TEST_F(KeepAliveTest, AnIdleConnectionIsClosedOnceItsTimeIsUp) {
  restart([](school::SchoolSettings& settings) {
    // An idle limit of 2 s and a header limit of 1 s make the 1.5-second pause below longer than
    // the header limit but shorter than the idle limit.
    settings.limits.gate.idleSeconds = 2;
    settings.limits.gate.headerSeconds = 1;
  });
  RawConnection connection(kClient, port());
  ASSERT_TRUE(connection.send(versionRequest()));
  ASSERT_TRUE(answeredVersion(connection.readAnswer(5s)));
  // Idle for longer than a request may take to arrive: the next request's time counts from its
  // first byte, not from the connection's start.
  EXPECT_FALSE(connection.closedWithin(1500ms));
  ASSERT_TRUE(connection.send(versionRequest()));
  ASSERT_TRUE(answeredVersion(connection.readAnswer(5s)));

  const auto idleFrom = SteadyClock::now();
  EXPECT_TRUE(connection.closedWithin(4s));
  // The close must come at least 1.5 s after the last reply and within 4 s.
  EXPECT_GE(SteadyClock::now() - idleFrom, 1500ms);
  // Nothing further was sent before the close.
  EXPECT_EQ(connection.readUntilClosed(0ms), "") << "an idle connection is closed without an answer";
}

TEST_F(KeepAliveTest, ALaterRequestBreakingALimitIsRefusedAndEndsTheConnection) {
  restart([](school::SchoolSettings& settings) {
    // 64 KiB is 65536 bytes, so a Content-Length of 65537 is one byte over. 5000 bytes of padding
    // passes 4096. An unfinished head times out after 1 s with 408. Chunked with no length gets
    // 411.
    settings.uploadLimitBytes = 64 * 1024;
    settings.limits.gate.headerLimitBytes = 4096;
    settings.limits.gate.headerSeconds = 1;
  });
  const struct {
    const char* name;
    std::string second;
    const char* status;
  } cases[] = {
      {"a body over the limit", "POST /Mobilev4/Version HTTP/1.1\r\nContent-Length: 65537\r\n\r\n", "HTTP/1.1 413"},
      {"a head over the limit", "POST /Mobilev4/Version HTTP/1.1\r\nX-Padding: " + std::string(5000, 'a') + "\r\n\r\n",
       "HTTP/1.1 431"},
      {"a head that never ends", "POST /Mobilev4/Version HTTP/1.1\r\nHost: 127", "HTTP/1.1 408"},
      {"a body of unknown length", "POST /Mobilev4/Version HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
       "HTTP/1.1 411"},
  };
  for (const auto& [name, second, status] : cases) {
    SCOPED_TRACE(name);
    RawConnection connection(kClient, port());
    // The first request succeeds, so the limit is broken by a later request on the same
    // connection.
    ASSERT_TRUE(connection.send(versionRequest()));
    ASSERT_TRUE(answeredVersion(connection.readAnswer(5s)));
    ASSERT_TRUE(connection.send(second));
    // A 4-second wait covers the 1-second header limit in the 408 case.
    const std::string answer = connection.readUntilClosed(4s);
    EXPECT_TRUE(answer.starts_with(status)) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_TRUE(connection.closedWithin(0ms));
  }
}

TEST_F(KeepAliveTest, AClientThatAsksForCloseGetsItAfterTheAnswer) {
  const struct {
    const char* name;
    std::string request;
  } cases[] = {
      {"HTTP/1.0", versionRequest("POST /Mobilev4/Version HTTP/1.0\r\n")},
      {"Connection: close", versionRequest("POST /Mobilev4/Version HTTP/1.1\r\n", "Connection: close\r\n")},
  };
  for (const auto& [name, request] : cases) {
    SCOPED_TRACE(name);
    RawConnection connection(kClient, port());
    ASSERT_TRUE(connection.send(request));
    const std::string answer = connection.readUntilClosed(4s);
    EXPECT_NE(answer.find("\"state\":200"), std::string::npos) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_TRUE(connection.closedWithin(0ms));
  }
}

TEST_F(KeepAliveTest, APollEndsItsConnectionWithItsAnswerHeldOrNot) {
  // A held poll ends after about 1 second.
  restart([](school::SchoolSettings& settings) { settings.relay->pollSeconds = 1; });
  // An empty token means the relay login failed.
  const std::string token = relayToken("13800000001");
  ASSERT_FALSE(token.empty());
  // Each poll uses a fresh connection, and its reply must close that connection, whether held or
  // not.
  const auto pollAfter = [&](const std::string& after) {
    RawConnection connection(kClient, port());
    EXPECT_TRUE(connection.send("GET " + settings().relay->prefix + "/messages?after=" + after +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\n\r\n"));
    const std::string answer = connection.readUntilClosed(4s);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_TRUE(connection.closedWithin(0ms)) << "the connection is still open";
    return answer;
  };
  // From past the mailbox's end it is answered at once, with where the mailbox ends.
  const std::string atOnce = pollAfter("999999");
  // The body after the blank line is parsed without exceptions. "latest" gives where the mailbox
  // ends.
  const kit::Value page = kit::Value::parse(atOnce.substr(atOnce.find("\r\n\r\n") + 4), nullptr, false);
  ASSERT_TRUE(page.contains("latest")) << atOnce;
  // From there it is held until its time is up.
  pollAfter(std::to_string(page.at("latest").get<std::int64_t>()));
}

TEST_F(KeepAliveTest, MorePollsThanThreadsAreAllAnsweredAndTheApiIsNotHeld) {
  constexpr int kPolls = 100;  // far past the service's threads: a held poll keeps none
  restart([](school::SchoolSettings& settings) {
    // The per-client cap sits above the 100 polls from this one address, and one session may hold
    // all 100.
    settings.limits.gate.connectionsPerClient = kPolls + 16;
    settings.relay->pollsPerSession = kPolls;
    settings.relay->pollSeconds = 1;
  });
  // Confirms there are more polls than API worker threads.
  ASSERT_GT(static_cast<std::size_t>(kPolls), settings().limits.apiWorkerThreads);
  const std::string token = relayToken("13800000001");
  ASSERT_FALSE(token.empty());
  std::vector<std::future<int>> polls;
  for (int i = 0; i < kPolls; ++i) {
    // Each poll runs on its own thread with a 10-second read timeout, and returns 0 if no reply
    // came.
    polls.push_back(std::async(std::launch::async, [this, token] {
      httplib::Client poller("127.0.0.1", port());
      poller.set_read_timeout(10, 0);
      const auto result =
          poller.Get(settings().relay->prefix + "/messages?after=999999", {{"Authorization", "Bearer " + token}});
      return result ? result->status : 0;
    }));
  }
  RawConnection api(kClient, port());
  ASSERT_TRUE(api.send(versionRequest()));
  const auto asked = SteadyClock::now();
  EXPECT_TRUE(answeredVersion(api.readAnswer(5s)));
  // The version check is answered within 1 second while all polls are held.
  EXPECT_LT(SteadyClock::now() - asked, 1s);
  // get() waits for each poll in turn, and each must end with 200.
  for (auto& poll : polls) EXPECT_EQ(poll.get(), 200);
}

}  // namespace
