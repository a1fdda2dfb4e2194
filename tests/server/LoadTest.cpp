/*
 * Drives the running service with large and concurrent traffic. A 100 KiB form field must arrive
 * whole. Eight threads of mixed signed requests must each get the reply belonging to their own
 * request. 200 raw connections from four addresses must each be answered twice while only two API
 * workers run.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/RawConnection.h"
#include "tests/server/ServiceFixture.h"

namespace {

class LoadTest : public ServiceFixture {};

TEST_F(LoadTest, ALargeFormBodyIsReadWhole) {
  const auto parent = login("13800000001");
  std::string message;
  while (message.size() < 100 * 1024) message += "point:main 崩溃 reason:overflow ";
  // The sign covers the whole value, so a body cut at 8 KB would fail its check.
  const auto reply =
      postSigned("/Mobilev4/ClientInfo", {{"exception_message", message}, {"phone_device_no", parent.device}}, parent);
  EXPECT_EQ(reply.value("state", 0), 200) << reply.dump();
}

TEST_F(LoadTest, ConcurrentRequestsAreAllAnsweredCorrectly) {
  const auto parent = login("13800000001");
  constexpr int kThreads = 8;
  constexpr int kRequestsPerThread = 25;
  std::atomic<int> correct{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Everything is captured by reference except t, so each thread keeps its own index.
    threads.emplace_back([&, t] {
      httplib::Client client("127.0.0.1", port());
      for (int i = 0; i < kRequestsPerThread; ++i) {
        // Alternate a self-signed and a token-signed request with an answer that tells them apart.
        const bool lookup = (t + i) % 2 == 0;
        const std::string user = "pmr" + std::to_string(1 + (t + i) % 14);
        const auto fields =
            lookup ? signer().signOrdinary({{"username", user}}, parent.token, parent.device) : Fields{};
        const std::string body = lookup ? formBody(OrderedFields(fields.begin(), fields.end()))
                                        : formBody(signer().signSelf({{"app_type", "ios"}}));
        const auto result = client.Post(lookup ? "/EaseMob/Index/info" : "/Mobilev4/Version", body,
                                        "application/x-www-form-urlencoded");
        // A failed request is skipped uncounted, so the total below exposes it.
        if (!result || result->status != 200) continue;
        const auto reply = kit::Value::parse(result->body, nullptr, false);
        if (reply.is_discarded() || reply.value("state", 0) != 200) continue;
        // Each reply must match its own request: the user it asked for, or version 1.0.0.
        const bool right = lookup ? reply["data"].value("easemob_username", "") == user
                                  : reply["data"].value("version", "") == "1.0.0";
        if (right) ++correct;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // 8 × 25 = 200 requests must all be right.
  EXPECT_EQ(correct.load(), kThreads * kRequestsPerThread);
}

TEST_F(LoadTest, ABurstOfConnectionsIsAnsweredInFullThroughFewWorkers) {
  // Few workers, so that each worker connection serves one client after another.
  restart([](school::SchoolSettings& settings) { settings.limits.apiWorkerThreads = 2; });
  const std::string body = formBody(signer().signSelf({{"app_type", "ios"}}));
  const std::string request =
      "POST /Mobilev4/Version HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: " +
      std::to_string(body.size()) + "\r\n\r\n" + body;
  // Four client addresses, each under its cap of connections.
  const std::vector<std::string> sources = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
  // 4 × 50 = 200 connections.
  constexpr int kPerSource = 50;
  std::vector<std::unique_ptr<RawConnection>> connections;
  for (const auto& source : sources) {
    for (int i = 0; i < kPerSource; ++i) connections.push_back(std::make_unique<RawConnection>(source, port()));
  }
  // Every request is in before any answer is read; then each connection carries a second one.
  for (int round = 0; round < 2; ++round) {
    for (auto& connection : connections) ASSERT_TRUE(connection->send(request));
    int answered = 0;
    for (auto& connection : connections) {
      // Each reply may take up to 10 s, since two workers serve all 200 connections.
      const std::string answer = connection->readAnswer(std::chrono::seconds(10));
      if (answer.starts_with("HTTP/1.1 200") && answer.find("\"state\":200") != std::string::npos) ++answered;
    }
    // Every connection must be answered in both rounds.
    EXPECT_EQ(answered, static_cast<int>(connections.size())) << "round " << round;
  }
}

}  // namespace
