/*
 * Drives school::HttpServer over real sockets with RawConnection, routing through an HttpRouter
 * whose fixture routes echo, capture, hold, stream and pace their answers, plus an upload route.
 * start registers the routes, builds the server with the given limits, and binds a free port. A
 * test that needs other limits resets server_ and calls start again. A held responder is parked in
 * held_ under heldMutex_ and answered later by releaseHeld from the test thread, so an answer can
 * be given after its handler has returned. The tests cover routing, refusals over size, time and
 * per-client limits, keep-alive, uploads, streamed and paced bodies, and stopping.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/http/HttpRouter.h"
#include "server/http/HttpServer.h"
#include "tests/server/RawConnection.h"

namespace {

using namespace std::chrono_literals;
using school::HttpRequest;
using school::HttpResponder;
using school::HttpResponse;

constexpr const char* kLayerClient = "127.0.0.2";

// Wraps a plain function into a handler that answers at once. Handlers written directly, like
// /held's, may keep the responder instead.
school::HttpServer::Handler answering(std::function<HttpResponse(const HttpRequest&)> make) {
  return [make = std::move(make)](HttpRequest& request, HttpResponder responder) { responder.answer(make(request)); };
}

// A server with a few routes: "/echo" answers what it was sent, "/items/<name>" the name, and
// "/held" waits until the test releases it.
class HttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override { start({}); }

  void start(school::HttpServerLimits limits) {
    // These override whatever the caller passed, so every test runs on two threads with a
    // 1024-byte body limit. The 1025-byte refusal and the hundreds of held or paced requests
    // depend on this.
    limits.threads = 2;
    limits.bodyLimitBytes = 1024;
    // The answer joins method, raw query, body, the header (looked up as "x-Sample" though sent as
    // "X-Sample") and client with spaces. With no query or body, a NUL header gives "POST"
    // followed by three spaces, "x\0y", a space and the client address.
    router_.add("POST", "/echo", answering([](const HttpRequest& request) {
                  return HttpResponse::text(200, "text/plain",
                                            request.method + " " + std::string(request.query()) + " " + request.body +
                                                " " + request.header("x-Sample") + " " + request.client);
                }));
    // The space is in the class, so "big%20box" must be decoded before matching. The single
    // capture is read at index 1.
    router_.add("GET", "/items/{[a-z ]}", answering([](const HttpRequest& request) {
                  return HttpResponse::text(200, "text/plain", "item " + request.matches.at(1));
                }));
    // The responder is stored and not answered, so the request stays open after the handler
    // returns until releaseHeld answers it.
    router_.add("GET", "/held", [this](HttpRequest&, HttpResponder responder) {
      const std::lock_guard lock(heldMutex_);
      held_.push_back(std::move(responder));
    });
    router_.add("GET", "/stream", answering([](const HttpRequest&) {
                  HttpResponse response;
                  response.contentType = "text/plain";
                  // The callback writes the next part and returns whether more follow. On the
                  // third call it writes "part3;" and returns false, and that last part is still
                  // sent, as the stream test expects.
                  response.stream = [parts = 0](std::string& part) mutable {
                    part = "part" + std::to_string(++parts) + ";";
                    return parts < 3;
                  };
                  return response;
                }));
    router_.add("GET", "/paced", answering([](const HttpRequest& request) { return pacedTicks(request.query()); }));
    // Each refusal's body names its status. "too many" marks an over-share connection and
    // "refused" marks every other refusal, so tests can tell these answers from the library's own.
    server_ = std::make_unique<school::HttpServer>(
        limits, [this](HttpRequest& request, HttpResponder responder) { router_.dispatch(request, responder); },
        [](school::HttpRefusal::Reason reason) {
          const int status = school::statusOf(reason);
          const bool tooMany = reason == school::HttpRefusal::Reason::tooManyConnections;
          return school::HttpRefusal::text(status, "text/plain",
                                           (tooMany ? "too many " : "refused ") + std::to_string(status));
        });
    // The upload route is added after the server exists and is handed over before start(0), so
    // uploads are known before the first connection.
    router_.addUpload("PUT", "/upload/{+}", upload);
    server_->takeUploads(router_.uploads());
    // Port 0 lets the system choose a free port. start gives back the bound port, or nothing on
    // failure.
    const auto bound = server_->start(0);
    ASSERT_TRUE(bound);
    port_ = *bound;
  }

  // PUT "/upload/<name>" takes its body as it comes: "refused" is refused unread, and a part
  // holding "stop" ends the upload.
  static std::optional<kit::Result<std::unique_ptr<school::HttpUpload>, school::HttpRefusal>> upload(
      HttpRequest& head) {
    // Sums the bytes of each part as it arrives. A part containing "stop" fails the upload with
    // 400, and finish reports the total, for example "stored 1000" for parts of 600 and 400.
    struct Counting : school::HttpUpload {
      kit::Result<void, school::HttpRefusal> take(std::string_view part) override {
        if (part.find("stop") != std::string_view::npos) {
          return kit::failure(school::HttpRefusal::text(400, "text/plain", "stopped"));
        }
        bytes += part.size();
        return {};
      }
      HttpResponse finish() override {
        return HttpResponse::text(200, "text/plain", "stored " + std::to_string(bytes));
      }
      std::size_t bytes = 0;
    };
    // Decided from the head alone, before any body byte is taken, so the answer is 403 and the
    // body stays unread.
    if (head.matches.at(1) == "refused") return kit::failure(school::HttpRefusal::text(403, "text/plain", "not yours"));
    return std::unique_ptr<school::HttpUpload>(std::make_unique<Counting>());
  }

  // "tick1;" at once and each next tick `query` milliseconds later, five in all.
  static HttpResponse pacedTicks(std::string_view query) {
    // The query is the interval in milliseconds. For "/paced?100", tick1 goes at once and ticks 2
    // to 5 follow 100 ms apart. The fifth call returns nothing, which ends the body after four
    // waits.
    const auto interval = std::chrono::milliseconds(std::stoi(std::string(query)));
    HttpResponse response;
    response.paced = [ticks = 0,
                      interval](std::string& part) mutable -> std::optional<std::chrono::steady_clock::time_point> {
      part = "tick" + std::to_string(++ticks) + ";";
      if (ticks == 5) return std::nullopt;
      return std::chrono::steady_clock::now() + interval;
    };
    return response;
  }

  // Server threads push into held_ from the /held handler, so the count is read under the same
  // lock.
  std::size_t heldCount() {
    const std::lock_guard lock(heldMutex_);
    return held_.size();
  }

  // Swapping under the lock and answering outside it keeps the lock free while answers are
  // written, so a handler pushing a new responder meanwhile is not blocked.
  void releaseHeld() {
    std::vector<HttpResponder> released;
    {
      const std::lock_guard lock(heldMutex_);
      released.swap(held_);
    }
    for (const auto& responder : released) responder.answer(HttpResponse::text(200, "text/plain", "released"));
  }

  // Opens a fresh connection for each request and reads one answer, waiting at most five seconds.
  std::string ask(const std::string& request) {
    RawConnection connection(kLayerClient, port_);
    EXPECT_TRUE(connection.send(request));
    return connection.readAnswer(5s);
  }

  // Any path or method without a route gets 404 "none", including a known path used with another
  // method.
  school::HttpRouter router_{
      answering([](const HttpRequest&) { return HttpResponse::text(404, "text/plain", "none"); })};
  std::mutex heldMutex_;
  std::vector<HttpResponder> held_;
  std::unique_ptr<school::HttpServer> server_;
  int port_ = 0;
};

TEST_F(HttpServerTest, RequestsReachTheirRouteWhole) {
  const struct {
    const char* name;
    std::string request;
    std::string answerStart;
    std::string body;
  } cases[] = {
      {"a body, a query and a header", "POST /echo?a=%41&b HTTP/1.1\r\nX-Sample: x\r\nContent-Length: 5\r\n\r\nhello",
       "HTTP/1.1 200", "POST a=%41&b hello x 127.0.0.2"},
      {"a capture, escapes decoded", "GET /items/big%20box HTTP/1.1\r\n\r\n", "HTTP/1.1 200", "item big box"},
      {"a header with a NUL, whole", std::string("POST /echo HTTP/1.1\r\nX-Sample: x") + '\0' + "y\r\n\r\n",
       "HTTP/1.1 200", std::string("POST   x") + '\0' + "y 127.0.0.2"},
      {"no such route", "GET /nothing HTTP/1.1\r\n\r\n", "HTTP/1.1 404", "none"},
      {"a known path, another method", "GET /echo HTTP/1.1\r\n\r\n", "HTTP/1.1 404", "none"},
  };
  for (const auto& [name, request, answerStart, body] : cases) {
    SCOPED_TRACE(name);
    const std::string answer = ask(request);
    EXPECT_TRUE(answer.starts_with(answerStart)) << answer;
    // The expected body must follow the blank line that ends the head, so this checks the whole
    // body and not just a tail of it.
    EXPECT_TRUE(answer.ends_with("\r\n\r\n" + body)) << answer;
  }
}

TEST_F(HttpServerTest, HeadsAndBodiesOverALimitAreRefusedUnreadAndEndTheConnection) {
  const struct {
    const char* name;
    std::string request;
    const char* status;
    // The fixture's refusal maker writes "refused" into the body, so only the cases marked true
    // are expected to contain it.
    bool inOurWords;  // the library refuses a head over the limit, and a length beyond any number, itself
  } cases[] = {
      {"over the limit", "POST /echo HTTP/1.1\r\nContent-Length: 1025\r\n\r\n", "HTTP/1.1 413", true},
      {"beyond any number", "POST /echo HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", "HTTP/1.1 413",
       false},
      {"chunked", "POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411", true},
      {"a head over the limit", "POST /echo HTTP/1.1\r\nX-Padding: " + std::string(70 * 1024, 'a') + "\r\n\r\n",
       "HTTP/1.1 431", false},
  };
  for (const auto& [name, request, status, inOurWords] : cases) {
    SCOPED_TRACE(name);
    RawConnection connection(kLayerClient, port_);
    ASSERT_TRUE(connection.send(request));
    const std::string answer = connection.readUntilClosed(3s);
    EXPECT_TRUE(answer.starts_with(status)) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    if (inOurWords) {
      EXPECT_NE(answer.find("refused"), std::string::npos) << answer;
    }
    // readUntilClosed has already seen the close, so no wait is needed.
    EXPECT_TRUE(connection.closedWithin(0ms));
  }
}

TEST_F(HttpServerTest, AClientOverItsShareOrTooSlowIsAnsweredAndLetGo) {
  school::HttpServerLimits limits;
  // Two connections per client, half a second to send a head, and one second for the whole
  // request. slowHead never ends its head and slowBody sends 3 of 10 bytes, so both run into these
  // deadlines.
  limits.clients = {.connectionsPerClient = 2, .headerSeconds = 0.5, .requestSeconds = 1, .idleSeconds = 60};
  // The running server is destroyed before start builds one with the new limits on a new port.
  server_.reset();
  start(limits);
  RawConnection slowHead(kLayerClient, port_);
  ASSERT_TRUE(slowHead.send("POST /echo HTTP/1.1\r\nHost: 127"));
  RawConnection slowBody(kLayerClient, port_);
  ASSERT_TRUE(slowBody.send("POST /echo HTTP/1.1\r\nContent-Length: 10\r\n\r\nhal"));

  // A third connection of the same client is told at once, before it sends anything.
  RawConnection oneTooMany(kLayerClient, port_);
  // The client already has two connections open, so this third one gets 503 without sending a
  // byte.
  const std::string refused = oneTooMany.readUntilClosed(2s);
  EXPECT_TRUE(refused.starts_with("HTTP/1.1 503")) << refused;
  EXPECT_TRUE(refused.ends_with("too many 503")) << refused;
  RawConnection otherClient("127.0.0.3", port_);
  ASSERT_TRUE(otherClient.send("GET /items/box HTTP/1.1\r\n\r\n"));
  EXPECT_TRUE(otherClient.readAnswer(2s).ends_with("item box"));

  for (RawConnection* slow : {&slowHead, &slowBody}) {
    const std::string answer = slow->readUntilClosed(3s);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 408")) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_TRUE(answer.ends_with("refused 408")) << answer;
  }
  // Both slow connections have been closed, so a new connection from the same client is accepted
  // again.
  EXPECT_TRUE(ask("GET /items/box HTTP/1.1\r\n\r\n").ends_with("item box")) << "the client's share is free again";
}

TEST_F(HttpServerTest, UploadsArriveAsTheyComeAndCanBeRefusedBeforeOrOnTheWay) {
  const struct {
    const char* name;
    std::string head;
    std::vector<std::string> parts;
    const char* answerStart;
    const char* body;
    bool closes;
  } cases[] = {
      {"taken whole",
       "PUT /upload/a HTTP/1.1\r\nContent-Length: 1000\r\n\r\n",
       {std::string(600, 'a'), std::string(400, 'b')},
       "HTTP/1.1 200",
       "stored 1000",
       false},
      {"refused unread",
       "PUT /upload/refused HTTP/1.1\r\nContent-Length: 1000\r\n\r\n",
       {},
       "HTTP/1.1 403",
       "not yours",
       true},
      {"refused on the way",
       "PUT /upload/a HTTP/1.1\r\nContent-Length: 1000\r\n\r\n",
       {std::string(500, 'a'), "stop" + std::string(496, 'b')},
       "HTTP/1.1 400",
       "stopped",
       true},
      {"another method, read whole for the routes",
       "POST /upload/a HTTP/1.1\r\nContent-Length: 4\r\n\r\n",
       {"abcd"},
       "HTTP/1.1 404",
       "none",
       false},
  };
  // "refused unread" and "refused on the way" leave body bytes unread, so the connection closes.
  // The other cases read the body whole and keep it open. A POST matches no upload route because
  // the upload route is PUT only, so its body is read and routed as usual, and the fallback gives
  // 404.
  for (const auto& [name, head, parts, answerStart, body, closes] : cases) {
    SCOPED_TRACE(name);
    RawConnection connection(kLayerClient, port_);
    ASSERT_TRUE(connection.send(head));
    for (const auto& part : parts) {
      std::this_thread::sleep_for(50ms);  // so that the parts arrive apart
      connection.send(part);
    }
    const std::string answer = closes ? connection.readUntilClosed(3s) : connection.readAnswer(3s);
    EXPECT_TRUE(answer.starts_with(answerStart)) << answer;
    EXPECT_TRUE(answer.ends_with(body)) << answer;
    // Connection: close must appear exactly when the case expects the connection to end.
    EXPECT_EQ(answer.find("Connection: close") != std::string::npos, closes) << answer;
  }
}

TEST_F(HttpServerTest, BodiesHeldAtOnceStayWithinTheirClientsShare) {
  school::HttpServerLimits limits;
  // Each client may hold 1500 body bytes at once. A head declaring 1000 reserves all 1000 even
  // though only "half" has arrived, so a second declaration from the same client (2000) is refused
  // after just 8 body bytes.
  limits.clients.bodyBytesPerClient = 1500;
  server_.reset();
  start(limits);
  const std::string halfSent = "POST /echo HTTP/1.1\r\nContent-Length: 1000\r\n\r\nhalf";
  RawConnection first(kLayerClient, port_);
  ASSERT_TRUE(first.send(halfSent));
  // Gives the server time to read the first head, so its reservation is in place before the second
  // arrives.
  std::this_thread::sleep_for(100ms);
  RawConnection second(kLayerClient, port_);
  ASSERT_TRUE(second.send(halfSent));
  const std::string refused = second.readUntilClosed(3s);
  EXPECT_TRUE(refused.starts_with("HTTP/1.1 503")) << refused;
  // A second client has its own 1500 bytes, so its 1000-byte body fits.
  RawConnection otherClient("127.0.0.3", port_);
  ASSERT_TRUE(otherClient.send(halfSent));
  ASSERT_TRUE(otherClient.send(std::string(996, 'x')));
  EXPECT_TRUE(otherClient.readAnswer(3s).starts_with("HTTP/1.1 200"));
  // Once a body is answered, its bytes are the client's again, even for a request sent the moment
  // the answer arrives.
  ASSERT_TRUE(first.send(std::string(996, 'x')));
  EXPECT_TRUE(first.readAnswer(3s).starts_with("HTTP/1.1 200"));
  // Each round opens a new connection the moment the last answer arrives. The round passes only if
  // the previous 1000 bytes were released before the new head was read.
  for (int round = 0; round < 20; ++round) {
    EXPECT_TRUE(ask(halfSent + std::string(996, 'x')).starts_with("HTTP/1.1 200")) << round;
  }
}

TEST_F(HttpServerTest, AnIdleConnectionEndsWithoutAWord) {
  school::HttpServerLimits limits;
  limits.clients.idleSeconds = 0.3;
  server_.reset();
  start(limits);
  RawConnection connection(kLayerClient, port_);
  ASSERT_TRUE(connection.send("GET /items/box HTTP/1.1\r\n\r\n"));
  EXPECT_TRUE(connection.readAnswer(2s).ends_with("item box"));
  // Once the 0.3 s idle limit has passed, the connection is closed with nothing sent, so
  // readUntilClosed returns an empty string.
  EXPECT_EQ(connection.readUntilClosed(2s), "");
}

TEST_F(HttpServerTest, OneConnectionCarriesRequestAfterRequest) {
  RawConnection connection(kLayerClient, port_);
  const std::string request = "POST /echo HTTP/1.1\r\nContent-Length: 2\r\n\r\nhi";
  ASSERT_TRUE(connection.send(request));
  EXPECT_TRUE(connection.readAnswer(5s).starts_with("HTTP/1.1 200"));
  // Two requests in one send are answered in order on the same connection.
  ASSERT_TRUE(connection.send(request + request));
  EXPECT_TRUE(connection.readAnswer(5s).starts_with("HTTP/1.1 200"));
  EXPECT_TRUE(connection.readAnswer(5s).starts_with("HTTP/1.1 200"));
  EXPECT_FALSE(connection.closedWithin(100ms));
}

TEST_F(HttpServerTest, HeldAnswersHoldNoThreadAndGoOutWhenGiven) {
  // Far more held requests than the server has threads: other requests are answered meanwhile.
  constexpr int kHeld = 200;
  std::vector<std::unique_ptr<RawConnection>> waiting;
  for (int i = 0; i < kHeld; ++i) {
    waiting.push_back(std::make_unique<RawConnection>(kLayerClient, port_));
    ASSERT_TRUE(waiting.back()->send("GET /held HTTP/1.1\r\n\r\n"));
  }
  // Polls for up to two seconds until every /held handler has run on the two server threads.
  for (int i = 0; i < 200 && heldCount() < kHeld; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_EQ(heldCount(), static_cast<std::size_t>(kHeld));
  // All 200 requests are parked while this one is still answered, so the threads are free.
  EXPECT_TRUE(ask("GET /items/box HTTP/1.1\r\n\r\n").ends_with("item box"));

  releaseHeld();
  for (auto& connection : waiting) EXPECT_TRUE(connection->readAnswer(5s).ends_with("released"));
}

TEST_F(HttpServerTest, StoppingDoesNotWaitForHeldRequests) {
  RawConnection connection(kLayerClient, port_);
  ASSERT_TRUE(connection.send("GET /held HTTP/1.1\r\n\r\n"));
  for (int i = 0; i < 200 && heldCount() == 0; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_EQ(heldCount(), 1u);
  // stop runs on another thread so that the test can bound its wait at five seconds instead of
  // hanging.
  auto stopped = std::async(std::launch::async, [this] { server_->stop(); });
  EXPECT_EQ(stopped.wait_for(5s), std::future_status::ready);
  const std::string answer = connection.readUntilClosed(2s);
  // The held client gets either no answer at all or a 503, and then the connection closes.
  EXPECT_TRUE(answer.empty() || answer.starts_with("HTTP/1.1 503")) << answer;
  releaseHeld();  // a late answer to a stopped server is dropped
}

TEST_F(HttpServerTest, AStreamedBodyArrivesInPartsUntilItEnds) {
  RawConnection connection(kLayerClient, port_);
  // Connection: close makes the server close after the last part, which lets readUntilClosed end.
  ASSERT_TRUE(connection.send("GET /stream HTTP/1.1\r\nConnection: close\r\n\r\n"));
  const std::string answer = connection.readUntilClosed(3s);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_NE(answer.find("Transfer-Encoding: chunked"), std::string::npos) << answer;
  for (const char* part : {"part1;", "part2;", "part3;"}) EXPECT_NE(answer.find(part), std::string::npos) << answer;
}

TEST_F(HttpServerTest, PacedBodiesHoldNoThreadBetweenTheirParts) {
  // Far more paced bodies than the server has threads: each gets its parts at their times, and
  // other requests are answered meanwhile. Held threads would take eight seconds for them all.
  constexpr int kPaced = 40;
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<RawConnection>> streams;
  for (int i = 0; i < kPaced; ++i) {
    streams.push_back(std::make_unique<RawConnection>(kLayerClient, port_));
    // Forty bodies of five ticks 100 ms apart, far more than the two threads. The final
    // zero-length chunk shows each body ended on its own and was not cut off.
    ASSERT_TRUE(streams.back()->send("GET /paced?100 HTTP/1.1\r\nConnection: close\r\n\r\n"));
  }
  EXPECT_TRUE(ask("GET /items/box HTTP/1.1\r\n\r\n").ends_with("item box"));
  for (auto& stream : streams) {
    const std::string answer = stream->readUntilClosed(3s);
    EXPECT_NE(answer.find("tick1;"), std::string::npos) << answer;
    EXPECT_NE(answer.find("tick5;"), std::string::npos) << answer;
    EXPECT_TRUE(answer.ends_with("0\r\n\r\n")) << answer;  // the body's end, not a cut
  }
  EXPECT_GE(std::chrono::steady_clock::now() - started, 400ms);  // four waits between five parts
}

TEST_F(HttpServerTest, StoppingCutsOffPacedBodiesBetweenTheirParts) {
  RawConnection connection(kLayerClient, port_);
  // An interval of 3600000 ms puts an hour between ticks. Waiting for "tick1;" ensures that stop
  // lands in the gap, and the connection must still close within two seconds.
  ASSERT_TRUE(connection.send("GET /paced?3600000 HTTP/1.1\r\n\r\n"));
  ASSERT_NE(connection.readUntilSeen("tick1;", 2s).find("tick1;"), std::string::npos);
  auto stopped = std::async(std::launch::async, [this] { server_->stop(); });
  EXPECT_EQ(stopped.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(connection.closedWithin(2s));
}

}  // namespace
