#include "server/relay/DemoMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "server/SchoolService.h"
#include "server/relay/ChatMessageSeed.h"
#include "server/relay/Relay.h"
#include "server/relay/SystemMessageSeed.h"
#include "tests/server/messaging/RelayServer.h"

namespace {

using relay_test::RelayServer;
using school::DemoMessages;
using school::SystemMessage;
using school::SystemMessageSeed;

constexpr const char* kOrigin = "http://127.0.0.1:43210";

TEST(DemoMessagesLinkTest, OnlyALinkBegunWithThePlaceholderTakesTheOrigin) {
  const struct {
    kit::Value ext;
    kit::Value link;
  } cases[] = {
      {{{"code", 102}, {"res", "{origin}/Html5/Mobilev4/download"}}, "http://127.0.0.1:43210/Html5/Mobilev4/download"},
      {{{"code", 102}, {"res", "{origin}"}}, kOrigin},
      {{{"code", 102}, {"res", "https://example.org/{origin}"}}, "https://example.org/{origin}"},
      {{{"code", 102}, {"res", " {origin}/a"}}, " {origin}/a"},
      {{{"code", 0}, {"res", ""}}, ""},
      {{{"code", 0}, {"res", 7}}, 7},
      {{{"code", 0}}, nullptr},
  };
  for (const auto& [ext, link] : cases) {
    SCOPED_TRACE(ext.dump());
    const SystemMessage filled = SystemMessageSeed::withOrigin({"admin", "bob", "text", ext}, kOrigin);
    EXPECT_EQ(filled.ext.value("res", kit::Value()), link);
    EXPECT_EQ(filled.ext["code"], ext["code"]);
  }
}

TEST(DemoMessagesLinkTest, TheDemoDownloadPageIsLinkedThroughThePlaceholder) {
  const auto messages =
      SystemMessageSeed::read(school::SchoolService::defaultSeedFile().parent_path() / SystemMessageSeed::demoFileName);
  ASSERT_TRUE(messages);
  for (const auto& message : messages.value()) {
    const std::string link = message.ext.value("res", "");
    SCOPED_TRACE(link);
    EXPECT_TRUE(link.empty() || link.starts_with(SystemMessageSeed::originPlaceholder)) << "a page of the service";
  }
}

class DemoMessagesTest : public ::testing::Test {
 protected:
  std::filesystem::path seedFolder() const { return server_.dataFolder() / "demo-seed"; }
  void write(const char* fileName, const std::string& text) {
    std::filesystem::create_directories(seedFolder());
    std::ofstream(seedFolder() / fileName, std::ios::trunc) << text;
  }
  std::vector<kit::Value> messagesOf(const std::string& user) {
    const auto token = server_.relay().login(RelayServer::appKey, user, RelayServer::passwordOf(user));
    EXPECT_TRUE(token);
    if (!token) return {};
    const auto page = server_.relay().poll(token.value(), 0);
    EXPECT_TRUE(page);
    std::vector<kit::Value> received;
    for (const auto& entry : page.value().entries) received.push_back(entry.message);
    return received;
  }

  RelayServer server_{0.2};
};

TEST_F(DemoMessagesTest, TheHomeSystemAndChatMessagesArriveInOrderWithLinksToTheGivenOrigin) {
  write(SystemMessageSeed::demoFileName, R"({"system_messages": [
    {"from": "admin", "to": "bob", "text": "下载页", "ext": {"code": 102, "res": "{origin}/Html5/Mobilev4/download"}}
  ]})");
  write(school::ChatMessageSeed::demoFileName, R"({"chat_messages": [{"from": "ann", "to": "bob", "text": "你好"}]})");
  const std::vector<SystemMessage> home{{"kindergarten", "bob", "新任务", {{"code", 203}, {"res", ""}}}};
  const auto demo = DemoMessages::read(seedFolder(), home);
  ASSERT_TRUE(demo);
  EXPECT_TRUE(messagesOf("bob").empty()) << "nothing is sent before the origin is known";

  demo->send(server_.relay(), kOrigin);
  const auto received = messagesOf("bob");
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0]["ext"]["code"], 203);
  EXPECT_EQ(received[1]["ext"]["res"], "http://127.0.0.1:43210/Html5/Mobilev4/download");
  EXPECT_EQ(received[2].value("from", ""), "ann");
  const auto sent = messagesOf("ann");
  ASSERT_EQ(sent.size(), 1u) << "the chat's sender keeps its side of the conversation";
  EXPECT_EQ(sent[0].value("conversation", ""), "bob");
}

TEST_F(DemoMessagesTest, MessagesGoOutOldestFirstStampedWithTheirAge) {
  write(SystemMessageSeed::demoFileName, R"({"system_messages": [
    {"from": "user", "to": "bob", "text": "新", "minutes_ago": 5, "ext": {"code": 209}},
    {"from": "user", "to": "bob", "text": "旧", "minutes_ago": 60, "ext": {"code": 208}}
  ]})");
  const auto demo = DemoMessages::read(seedFolder(), {});
  ASSERT_TRUE(demo);
  demo->send(server_.relay(), kOrigin);
  const auto received = messagesOf("bob");
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0]["ext"]["code"], 208) << "the older message comes first";
  const auto apart = received[1]["timestamp"].get<std::int64_t>() - received[0]["timestamp"].get<std::int64_t>();
  EXPECT_NEAR(static_cast<double>(apart), 55 * 60 * 1000.0, 1000.0);
}

TEST_F(DemoMessagesTest, AnAgeThatIsNoWholeNumberOfMinutesStopsTheStart) {
  for (const char* age : {"-1", "1.5", "\"5\""}) {
    SCOPED_TRACE(age);
    std::filesystem::remove_all(seedFolder());
    write(school::ChatMessageSeed::demoFileName,
          std::string(R"({"chat_messages": [{"from": "ann", "to": "bob", "text": "x", "minutes_ago": )") + age + "}]}");
    EXPECT_FALSE(DemoMessages::read(seedFolder(), {}));
  }
}

TEST_F(DemoMessagesTest, EitherFileNotReadingStopsTheStart) {
  for (const char* fileName : {SystemMessageSeed::demoFileName, school::ChatMessageSeed::demoFileName}) {
    std::filesystem::remove_all(seedFolder());
    write(fileName, "{not json");
    EXPECT_FALSE(DemoMessages::read(seedFolder(), {})) << fileName;
  }
  std::filesystem::remove_all(seedFolder());
  EXPECT_TRUE(DemoMessages::read(seedFolder(), {})) << "a seed folder without the files holds none";
}

}  // namespace
