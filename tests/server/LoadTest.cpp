#include <atomic>
#include <thread>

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
        if (!result || result->status != 200) continue;
        const auto reply = kit::Value::parse(result->body, nullptr, false);
        if (reply.is_discarded() || reply.value("state", 0) != 200) continue;
        const bool right = lookup ? reply["data"].value("easemob_username", "") == user
                                  : reply["data"].value("version", "") == "1.0.0";
        if (right) ++correct;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(correct.load(), kThreads * kRequestsPerThread);
}

}  // namespace
