#include "server/home/HomeSeed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/relay/Relay.h"
#include "server/relay/SystemMessageSeed.h"
#include "tests/server/messaging/RelayServer.h"

namespace {

using relay_test::RelayServer;

class HomeSeedTest : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& text) {
    const auto file = server_.dataFolder() / "home-seed-test.json";
    std::ofstream(file, std::ios::trunc) << text;
    return file;
  }

  RelayServer server_{0.2};
};

TEST_F(HomeSeedTest, AMissingFileIsAnEmptySeedAndAMalformedOneSaysWhy) {
  const auto missing = school::HomeSeed::read(server_.dataFolder() / "none.json");
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->adverts.empty());
  EXPECT_TRUE(missing->systemMessages.empty());

  for (const char* text : {"[]", "{\"adverts\": []}", "{\"system_messages\": {}}",
                           R"({"system_messages": [{"from": "admin", "to": "bob"}]})", "{not json"}) {
    EXPECT_FALSE(school::HomeSeed::read(write(text))) << text;
  }
}

TEST_F(HomeSeedTest, TheSeedsSystemMessagesWaitInTheirUsersMailboxesWithTheirCodes) {
  const auto seed = school::HomeSeed::read(write(R"({
    "adverts": {"sign": [{"pic": "seed/banner/sign.jpg", "link_type": "7", "link_param": ""}]},
    "system_messages": [
      {"from": "kindergarten", "to": "bob", "text": "新通知", "ext": {"code": 212, "title": "园区通知"}},
      {"from": "admin", "to": "bob", "text": "入园", "ext": {"code": 201}},
      {"from": "admin", "to": "nobody", "text": "无人", "ext": {"code": 201}}
    ]})"));
  ASSERT_TRUE(seed);
  EXPECT_EQ(seed->adverts["sign"].size(), 1u);
  EXPECT_EQ(school::SystemMessageSeed::send(seed->systemMessages, server_.relay()), 1u);  // the unknown user's

  const auto token = server_.relay().login(RelayServer::appKey, "bob", RelayServer::passwordOf("bob"));
  ASSERT_TRUE(token);
  const auto page = server_.relay().poll(token.value(), 0);
  ASSERT_TRUE(page);
  std::vector<std::string> senders;
  std::vector<int> codes;
  for (const auto& entry : page.value().entries) {
    senders.push_back(entry.message.value("from", ""));
    codes.push_back(entry.message["ext"].value("code", 0));
  }
  EXPECT_EQ(senders, (std::vector<std::string>{"kindergarten", "admin"}));
  EXPECT_EQ(codes, (std::vector<int>{212, 201}));
}

}  // namespace
