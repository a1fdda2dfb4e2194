#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/net/NetworkActivity.h"
#include "kit/net/UrlConnection.h"
#include "kit/net/UrlError.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SelfSignedCertificate.h"

namespace kit {
namespace {

using test_support::LoopbackServer;

// How long a test waits for an event that must come. Generous: a wait ends as soon as its event
// comes, and on a loaded machine a 2 MB echo alone has taken over seven seconds.
constexpr double kWaitSeconds = 60.0;

// Each byte depends on its position through (i*7 + i/251) mod 256, so a dropped, repeated or
// reordered piece changes the content. For example, i = 300 gives (2100 + 1) mod 256 = 53.
Data patternedBytes(std::size_t size) {
  Data bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251) % 256);
  return bytes;
}

// At 300,000 bytes the body spans many pieces of about 8 KB on the /chunked route, which the
// in-order check relies on.
const Data kBody = patternedBytes(300'000);
const std::string kBodyText = stringFromData(kBody);

// Holds a handler until the test lets it go, so a request can outlive its time-out.
class Gate {
 public:
  // Returns after at most two seconds even if open is never called, so a held handler cannot keep
  // the server busy past that. The predicate also catches an open that happened before wait.
  void wait() {
    std::unique_lock lock(mutex_);
    opened_.wait_for(lock, std::chrono::seconds(2), [&] { return open_; });
  }
  // The flag is set under the lock before notifying, so a waiter checking the predicate cannot
  // miss it. Once open, the gate stays open for the rest of the fixture.
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// A port nothing listens on: bound, then released.
int closedLoopbackPort() {
  // sin_port stays 0 from value-initialization, so bind picks a free port, which getsockname reads
  // back. The socket never listens, so once it is closed a connect to that port is refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  // ntohs turns the network-order port into a host number for building URLs.
  return ntohs(address.sin_port);
}

// The three figures of one didSendBodyData call, kept in order for the upload test's running-total
// check.
struct BodySentRecord {
  std::int64_t bytesWritten, totalBytesWritten, totalBytesExpectedToWrite;
};

// Logs each delegate call as a word in events. It keeps the latest response, the accumulated body,
// each upload progress report and the error. onResponse, if set, runs inside didReceiveResponse so
// a test can act on the connection at that moment.
class Recorder : public UrlConnectionDelegate {
 public:
  void didReceiveResponse(UrlConnection& connection, const UrlResponse& value) override {
    events.push_back("response");
    response = value;
    if (onResponse) onResponse(connection);
  }
  void didReceiveData(UrlConnection&, const Data& chunk) override {
    events.push_back("data");
    data.insert(data.end(), chunk.begin(), chunk.end());
  }
  void didSendBodyData(UrlConnection&, std::int64_t written, std::int64_t total, std::int64_t expected) override {
    events.push_back("sent");
    sent.push_back({written, total, expected});
  }
  void didFinishLoading(UrlConnection&) override { events.push_back("finished"); }
  void didFailWithError(UrlConnection&, const Error& value) override {
    events.push_back("failed");
    error = value;
  }

  // True once the latest event is finished or failed. load polls this to stop the loop.
  bool ended() const { return !events.empty() && (events.back() == "finished" || events.back() == "failed"); }
  // The events with runs of the same kind shown once: "response data finished".
  std::string outline() const {
    // Collapsing runs keeps the check independent of how many data or sent calls the transport
    // makes. For example, "data data data" becomes "data".
    std::string text;
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (i > 0 && events[i] == events[i - 1]) continue;
      text += (text.empty() ? "" : " ") + events[i];
    }
    return text;
  }

  std::vector<std::string> events;
  std::optional<UrlResponse> response;
  Data data;
  std::vector<BodySentRecord> sent;
  std::optional<Error> error;
  // Called only after the response is stored and its event logged, so a cancel issued here follows
  // that event.
  std::function<void(UrlConnection&)> onResponse;
};

// What UrlConnection::send answered, and how often.
struct Sent {
  int calls = 0;
  // Starts as a failure, so a missing answer fails the success checks instead of passing them.
  UrlResult answer = failure(Error{"test", 0, "no answer came", {}});
};

class UrlConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the main loop so tasks left by an earlier test cannot run in this one.
    RunLoop::main().reset();
    server_.route("GET", "/sized",
                  [](const auto&, auto& response) { response.set_content(kBodyText, "application/octet-stream"); });
    server_.route("GET", "/chunked", [](const auto&, auto& response) {
      response.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, auto& sink) {
        // Once offset reaches the end, the sink is closed, which ends the chunked stream.
        if (offset >= kBodyText.size()) {
          sink.done();
          return true;
        }
        // Piece sizes vary by the offset. The first piece is 7,919 bytes. The next starts at 7,919
        // and is 7,919 + 919 = 8,838 bytes. The last piece is clipped to what remains.
        const std::size_t piece = std::min<std::size_t>(7'919 + offset % 1'000, kBodyText.size() - offset);
        return sink.write(kBodyText.data() + offset, piece);
      });
    });
    server_.route("GET", "/fail", [](const auto&, auto& response) {
      response.status = 500;
      response.set_content("oops", "text/plain");
    });
    // The handler blocks on gate_ until the test opens it or two seconds pass, which is longer
    // than the time-outs tests give this route.
    server_.route("GET", "/slow", [this](const auto&, auto& response) {
      gate_.wait();
      response.set_content("late", "text/plain");
    });
    server_.route("GET", "/headers", [](const auto&, auto& response) {
      response.set_header("X-Reply", "yes");
      response.headers.emplace("Set-Cookie", "a=1");
      response.headers.emplace("Set-Cookie", "b=2");
      response.set_content("ok", "text/plain");
    });
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
      server_.route(method, "/echo", [](const auto& request, auto& response) {
        response.set_content(request.body, "application/octet-stream");
      });
    }
    // The reply is the captured digits, so each concurrent request can be matched to its own
    // reply.
    server_.route("GET", R"(/n/(\d+))", [](const auto& request, auto& response) {
      response.set_content(request.matches[1].str(), "text/plain");
    });
    // The redirect carries a body of its own, which must not reach the caller because only the
    // final response is reported.
    server_.route("GET", "/old", [](const auto&, auto& response) {
      response.set_redirect("/new");
      response.set_content("moved", "text/plain");
    });
    server_.route("GET", "/new", [](const auto&, auto& response) { response.set_content("new", "text/plain"); });
    // A redirect to an ftp URL, which must end with UrlErrorUnsupportedUrl.
    server_.route("GET", "/to-ftp", [](const auto&, auto& response) { response.set_redirect("ftp://127.0.0.1/file"); });
    server_.start();
  }

  void TearDown() override {
    // Releases any handler still waiting on the gate before the server stops.
    gate_.open();
    server_.stop();
    // Drops tasks a connection may still have posted, so none run after the fixture is gone.
    RunLoop::main().reset();
  }

  UrlRequest request(const std::string& path) const {
    UrlRequest request;
    request.url = server_.url(path);
    return request;
  }

  // Starts a connection reporting to `recorder` and runs the main loop until it ends.
  std::shared_ptr<UrlConnection> load(UrlRequest request, const std::shared_ptr<Recorder>& recorder) {
    auto connection = UrlConnection::create(std::move(request), recorder);
    connection->start();
    // A false from runUntil means the predicate never held within kWaitSeconds. The connection is
    // returned so the caller keeps it alive while it checks the results.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return recorder->ended(); }, kWaitSeconds));
    return connection;
  }

  Sent send(UrlRequest request) {
    Sent sent;
    // The exchange must outlive the loop run, because destroying an exchange stops delivery, as
    // ASentRequestEndsWithItsExchangeUnlessDetached shows.
    const UrlExchange exchange = UrlConnection::send(std::move(request), [&](UrlResult answer) {
      ++sent.calls;
      sent.answer = std::move(answer);
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return sent.calls > 0; }, kWaitSeconds));
    return sent;
  }

  // Runs the main loop briefly, for events that must not come.
  static void runBriefly() {
    // The predicate is never true, so the loop runs for the full 0.1 seconds and any stray event
    // would be delivered.
    RunLoop::main().runUntil([] { return false; }, 0.1);
  }

  // Lets events queue up on the main loop without running it; whether any came.
  static bool waitForPostedEvents() {
    // Polls every millisecond for up to two seconds without running the loop. Posted callbacks
    // stay queued, so a test can cancel or release the connection while they wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!RunLoop::main().hasPendingTasks() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return RunLoop::main().hasPendingTasks();
  }

  LoopbackServer server_;
  Gate gate_;
};

TEST_F(UrlConnectionTest, DeliversBodiesInOrderWithTheirExpectedLength) {
  struct Case {
    const char* path;
    std::int64_t expectedLength;
  };
  // /sized sends Content-Length, which becomes the expected length. /chunked sends none and
  // reports -1.
  for (const Case& c : {Case{"/sized", static_cast<std::int64_t>(kBody.size())}, Case{"/chunked", -1}}) {
    SCOPED_TRACE(c.path);
    auto recorder = std::make_shared<Recorder>();
    load(request(c.path), recorder);

    EXPECT_EQ(recorder->outline(), "response data finished");
    ASSERT_TRUE(recorder->response);
    EXPECT_EQ(recorder->response->statusCode, 200);
    EXPECT_EQ(recorder->response->url, server_.url(c.path));
    EXPECT_EQ(recorder->response->expectedContentLength, c.expectedLength);
    EXPECT_TRUE(recorder->data == kBody) << "body differs or arrived out of order";
  }
}

TEST_F(UrlConnectionTest, ServerErrorIsAResponseNotAFailure) {
  // A 500 is still a successful result carrying the body "oops". Only transport and URL problems
  // produce an error.
  const Sent sent = send(request("/fail"));

  EXPECT_EQ(sent.calls, 1);
  ASSERT_TRUE(sent.answer) << sent.answer.error().description;
  EXPECT_EQ(sent.answer->response.statusCode, 500);
  EXPECT_EQ(stringFromData(sent.answer->data), "oops");
}

TEST_F(UrlConnectionTest, FailuresCarryUrlErrorCodes) {
  struct Case {
    std::string url;
    int code;
  };
  // A loopback URL on a port nothing listens on, so the connection is refused.
  const std::string refused = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/";
  const Case cases[] = {
      {refused, UrlErrorCannotConnectToHost},
      {"ftp://127.0.0.1/file", UrlErrorUnsupportedUrl},
      {"file:///etc/passwd", UrlErrorUnsupportedUrl},
      {"not an address", UrlErrorUnsupportedUrl},
      {"http://", UrlErrorBadUrl},
      {server_.url("/to-ftp"), UrlErrorUnsupportedUrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    UrlRequest failing;
    failing.url = c.url;
    const Sent sent = send(failing);

    EXPECT_EQ(sent.calls, 1);
    ASSERT_FALSE(sent.answer);
    EXPECT_EQ(sent.answer.error().domain, "NSURLErrorDomain");
    EXPECT_EQ(sent.answer.error().code, c.code);
    EXPECT_FALSE(sent.answer.error().description.empty());
  }
}

TEST_F(UrlConnectionTest, TimeOutFailsOnceWithTimedOut) {
  UrlRequest slow = request("/slow");
  // 0.2 seconds is far shorter than the handler's gate wait, so the time-out must fire first. An
  // elapsed time under one second shows it did not wait for the reply.
  slow.timeoutInterval = 0.2;
  const auto started = std::chrono::steady_clock::now();
  const Sent sent = send(slow);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // Releasing the handler and running the loop again shows that the late reply adds no second
  // call.
  gate_.open();
  runBriefly();

  EXPECT_EQ(sent.calls, 1);
  ASSERT_FALSE(sent.answer);
  EXPECT_EQ(sent.answer.error().code, UrlErrorTimedOut);
  EXPECT_EQ(sent.answer.error().failingUrl, slow.url);
  EXPECT_LT(elapsed, std::chrono::seconds(1));
}

TEST_F(UrlConnectionTest, AfterCancelNothingIsDelivered) {
  // The first two cases act after callbacks are queued but before they run. cancelOnResponse
  // cancels inside the first delegate call.
  enum class Stop { cancelWhilePosted, releaseWhilePosted, cancelOnResponse };
  for (Stop stop : {Stop::cancelWhilePosted, Stop::releaseWhilePosted, Stop::cancelOnResponse}) {
    SCOPED_TRACE(static_cast<int>(stop));
    RunLoop::main().reset();
    auto recorder = std::make_shared<Recorder>();
    auto connection = UrlConnection::create(request("/sized"), recorder);
    // Cancelling from inside didReceiveResponse must stop the data and finished events that would
    // follow.
    if (stop == Stop::cancelOnResponse) recorder->onResponse = [](UrlConnection& c) { c.cancel(); };
    connection->start();

    if (stop == Stop::cancelOnResponse) {
      ASSERT_TRUE(RunLoop::main().runUntil([&] { return !recorder->events.empty(); }, kWaitSeconds));
    } else {
      ASSERT_TRUE(waitForPostedEvents());
      if (stop == Stop::cancelWhilePosted) {
        connection->cancel();
      } else {
        // Dropping the last reference must stop queued callbacks just as cancel does.
        connection.reset();
      }
    }
    runBriefly();

    // Only cancelOnResponse sees anything: the single response event logged before its cancel.
    const std::vector<std::string> expected =
        stop == Stop::cancelOnResponse ? std::vector<std::string>{"response"} : std::vector<std::string>{};
    EXPECT_EQ(recorder->events, expected);
  }
}

TEST_F(UrlConnectionTest, CountsAsNetworkActivityFromStartToItsEnd) {
  enum class End { finished, failed, unsupported, cancelled, released };
  const std::string refused = "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/";
  for (End end : {End::finished, End::failed, End::unsupported, End::cancelled, End::released}) {
    SCOPED_TRACE(static_cast<int>(end));
    // Reading the count before each case makes the check independent of connections left from
    // other tests.
    const std::size_t idle = NetworkActivity::liveConnections();
    // /slow keeps the connection open in the cancelled and released cases, so the count can only
    // drop through cancel or release.
    UrlRequest loaded = request("/slow");
    if (end == End::finished) loaded = request("/sized");
    if (end == End::failed) loaded.url = refused;
    if (end == End::unsupported) loaded.url = "ftp://127.0.0.1/file";
    auto recorder = std::make_shared<Recorder>();
    auto connection = UrlConnection::create(std::move(loaded), recorder);
    connection->start();
    // Even the unsupported ftp URL counts from start until its failure.
    EXPECT_EQ(NetworkActivity::liveConnections(), idle + 1);

    if (end == End::cancelled) connection->cancel();
    if (end == End::released) connection.reset();
    if (end != End::cancelled && end != End::released) {
      EXPECT_TRUE(RunLoop::main().runUntil([&] { return recorder->ended(); }, kWaitSeconds));
    }
    // Every way of ending, whether finishing, failing to connect, rejecting the scheme, cancel or
    // release, must bring the count back.
    EXPECT_EQ(NetworkActivity::liveConnections(), idle);
  }
}

TEST_F(UrlConnectionTest, ASentRequestEndsWithItsExchangeUnlessDetached) {
  enum class Stop { cancelWhilePosted, releaseWhilePosted, detach };
  for (Stop stop : {Stop::cancelWhilePosted, Stop::releaseWhilePosted, Stop::detach}) {
    SCOPED_TRACE(static_cast<int>(stop));
    RunLoop::main().reset();
    std::vector<std::string> bodies;
    // Cancelling or destroying the exchange before the queued answer runs drops the answer. detach
    // lets the request run to its end without the exchange.
    std::optional<UrlExchange> exchange = UrlConnection::send(
        request("/sized"), [&](UrlResult answer) { bodies.push_back(answer ? stringFromData(answer->data) : ""); });

    if (stop == Stop::detach) {
      exchange->detach();
      exchange.reset();
      ASSERT_TRUE(RunLoop::main().runUntil([&] { return !bodies.empty(); }, kWaitSeconds));
    } else {
      ASSERT_TRUE(waitForPostedEvents());
      if (stop == Stop::cancelWhilePosted) {
        exchange->cancel();
      } else {
        exchange.reset();
      }
    }
    runBriefly();

    // Only the detached case delivers, and it delivers exactly once with the whole body.
    const std::vector<std::string> expected =
        stop == Stop::detach ? std::vector<std::string>{std::string(kBodyText)} : std::vector<std::string>{};
    EXPECT_EQ(bodies, expected);
  }
}

TEST_F(UrlConnectionTest, SendsAndReceivesHeaders) {
  UrlRequest withHeaders = request("/headers");
  withHeaders.headers.set("User-Agent", "pomaru-test/1.0");
  withHeaders.headers.set("X-Token", "abc");
  const Sent sent = send(withHeaders);

  // Headers set on the request must reach the server unchanged, and no Expect header may be added.
  const auto received = server_.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].header("User-Agent"), "pomaru-test/1.0");
  EXPECT_EQ(received[0].header("X-Token"), "abc");
  EXPECT_EQ(received[0].header("Expect"), "");
  ASSERT_TRUE(sent.answer) << sent.answer.error().description;
  EXPECT_EQ(sent.answer->response.headers.value("x-reply"), "yes");
  // Repeated Set-Cookie fields come back as one value joined by ", ". Lookup ignores case, and
  // Content-Length matches the two-byte body.
  EXPECT_EQ(sent.answer->response.headers.value("Set-Cookie"), "a=1, b=2");
  EXPECT_EQ(sent.answer->response.headers.value("Content-Length"), "2");
}

TEST_F(UrlConnectionTest, SendsBodiesIntactForEachMethod) {
  struct Case {
    const char* method;
    std::string body;
    std::string expectedReply;
  };
  // The binary body ends with NUL, CR and LF. The length-taking string constructor keeps the NUL
  // that a C string would stop at.
  const std::string binary = stringFromData(patternedBytes(5'000)) + std::string("\0\r\n", 3);
  const Case cases[] = {
      {"POST", binary, binary}, {"POST", "", ""}, {"PUT", "name=a%20b", "name=a%20b"},
      {"DELETE", "", ""},       {"HEAD", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    UrlRequest echo = request("/echo");
    echo.method = c.method;
    echo.body = dataFromString(c.body);
    echo.headers.set("Content-Type", "application/octet-stream");
    // Counting the logged requests first lets the check find exactly one new one.
    const std::size_t before = server_.requests().size();
    const Sent sent = send(echo);

    ASSERT_TRUE(sent.answer) << sent.answer.error().description;
    EXPECT_EQ(sent.answer->response.statusCode, 200);
    EXPECT_EQ(stringFromData(sent.answer->data), c.expectedReply);
    const auto received = server_.requests();
    ASSERT_EQ(received.size(), before + 1);
    EXPECT_EQ(received.back().method, c.method);
    EXPECT_TRUE(received.back().body == c.body);
  }
}

// Without a length the server would read an empty body until the connection closed, and the
// request would only end at its time-out.
TEST_F(UrlConnectionTest, EmptyBodyIsSentWithZeroLength) {
  for (const char* method : {"PUT", "PATCH", "POST"}) {
    SCOPED_TRACE(method);
    UrlRequest empty = request("/echo");
    empty.method = method;
    // A short limit keeps a server waiting for a body from stalling the test beyond two seconds.
    empty.timeoutInterval = 2;
    const Sent sent = send(empty);

    ASSERT_TRUE(sent.answer) << sent.answer.error().description;
    EXPECT_EQ(sent.answer->response.statusCode, 200);
    const auto received = server_.requests();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().method, method);
    EXPECT_EQ(received.back().header("Content-Length"), "0");
  }
}

TEST_F(UrlConnectionTest, ReportsBodySentWhileUploading) {
  UrlRequest upload = request("/echo");
  upload.method = "POST";
  upload.body = patternedBytes(2'000'000);
  upload.headers.set("Content-Type", "application/octet-stream");
  auto recorder = std::make_shared<Recorder>();
  load(upload, recorder);

  // Every sent event comes before the response.
  EXPECT_EQ(recorder->outline(), "sent response data finished");
  ASSERT_FALSE(recorder->sent.empty());
  // Each report must add a positive count to the previous running total, and each must name
  // 2,000,000 as the expected total. The last total must equal it, and the echoed body shows the
  // bytes arrived intact.
  std::int64_t previousTotal = 0;
  for (const BodySentRecord& sent : recorder->sent) {
    EXPECT_EQ(sent.totalBytesWritten, previousTotal + sent.bytesWritten);
    EXPECT_GT(sent.bytesWritten, 0);
    EXPECT_EQ(sent.totalBytesExpectedToWrite, 2'000'000);
    previousTotal = sent.totalBytesWritten;
  }
  EXPECT_EQ(previousTotal, 2'000'000);
  EXPECT_TRUE(recorder->data == upload.body);
}

TEST_F(UrlConnectionTest, ManyConcurrentRequestsAllComplete) {
  // Each callback writes only to its own slot by captured index. completed counts failures too, so
  // the wait ends even if some requests fail.
  constexpr int kCount = 24;
  std::vector<std::string> replies(kCount);
  int completed = 0;
  std::vector<UrlExchange> exchanges;
  for (int i = 0; i < kCount; ++i) {
    exchanges.push_back(UrlConnection::send(request("/n/" + std::to_string(i)), [&, i](UrlResult answer) {
      ++completed;
      if (answer && answer->response.statusCode == 200) {
        replies[i] = stringFromData(answer->data);
      }
    }));
  }
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return completed == kCount; }, kWaitSeconds));

  for (int i = 0; i < kCount; ++i) EXPECT_EQ(replies[i], std::to_string(i));
}

TEST_F(UrlConnectionTest, FollowsRedirectsAndReportsOnlyTheFinalResponse) {
  auto recorder = std::make_shared<Recorder>();
  load(request("/old"), recorder);

  // A single response event, for /new rather than the redirect, carrying /new's body.
  EXPECT_EQ(recorder->outline(), "response data finished");
  ASSERT_TRUE(recorder->response);
  EXPECT_EQ(recorder->response->statusCode, 200);
  EXPECT_EQ(recorder->response->url, server_.url("/new"));
  EXPECT_EQ(stringFromData(recorder->data), "new");
}

TEST_F(UrlConnectionTest, LoopbackBypassesTheEnvironmentProxy) {
  // Points http_proxy at a port nothing listens on, so the request succeeds only if loopback skips
  // the proxy. The variable is unset right after send so later tests do not inherit it.
  const std::string deadProxy = "http://127.0.0.1:" + std::to_string(closedLoopbackPort());
  ::setenv("http_proxy", deadProxy.c_str(), 1);
  const Sent sent = send(request("/new"));
  ::unsetenv("http_proxy");

  ASSERT_TRUE(sent.answer) << sent.answer.error().description;
  EXPECT_EQ(stringFromData(sent.answer->data), "new");
}

// The server presents a self-signed certificate. The request must fail with
// UrlErrorServerCertificateUntrusted, and the server must log no request.
TEST(UrlConnectionTlsTest, RefusesAnUntrustedCertificate) {
  RunLoop::main().reset();
  test_support::SelfSignedCertificate certificate;
  LoopbackServer server(certificate.certificateFile(), certificate.keyFile());
  server.route("GET", "/secret", [](const auto&, auto& response) { response.set_content("secret", "text/plain"); });
  server.start();

  std::optional<Error> error;
  bool answered = false;
  UrlRequest secure;
  secure.url = server.url("/secret");
  const UrlExchange exchange = UrlConnection::send(secure, [&](UrlResult answer) {
    answered = true;
    if (!answer) error = answer.error();
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered; }, kWaitSeconds));

  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, UrlErrorServerCertificateUntrusted);
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace kit
