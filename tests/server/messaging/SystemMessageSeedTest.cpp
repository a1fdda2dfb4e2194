/*
 * Checks that seeded system messages are read and sent correctly. One test reads the shipped demo
 * file and checks each message's recipient, channel and ext fields against a set of known codes.
 * The fixture writes its own demo file into a test server's data folder, sends it, then logs in as
 * bob and polls from zero to see what arrived. A folder with no file still counts as success,
 * while a file of the wrong shape makes the send fail and delivers nothing.
 */
#include "server/relay/SystemMessageSeed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "server/SchoolService.h"
#include "server/relay/Relay.h"
#include "tests/server/messaging/RelayServer.h"

namespace {

using relay_test::RelayServer;
using school::SystemMessageSeed;

TEST(DemoSystemMessagesTest, TheDemoParentHearsFromEveryChannelWithCodesThatOpenScreens) {
  const auto messages =
      SystemMessageSeed::read(school::SchoolService::defaultSeedFile().parent_path() / SystemMessageSeed::demoFileName);
  // The test stops here if the file did not read, since value() below needs a result.
  ASSERT_TRUE(messages);
  // The codes a system message may carry: 0 opens nothing, the rest open a screen of their own.
  const std::set<int> knownCodes{0, 101, 102, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 301};
  std::set<std::string> channels;
  std::set<int> codes;
  for (const auto& message : messages.value()) {
    SCOPED_TRACE(message.text);
    EXPECT_EQ(message.to, "pmr5");
    EXPECT_FALSE(message.text.empty());
    // This is an ASSERT because get<int>() below would throw on a code that is not an integer.
    ASSERT_TRUE(message.ext["code"].is_number_integer());
    EXPECT_TRUE(message.ext["title"].is_string());
    EXPECT_TRUE(message.ext["res"].is_string());
    EXPECT_TRUE(knownCodes.contains(message.ext["code"].get<int>()));
    channels.insert(message.from);
    codes.insert(message.ext["code"].get<int>());
  }
  EXPECT_EQ(channels, (std::set<std::string>{"admin", "kindergarten", "user"}));
  EXPECT_TRUE(codes.contains(203));  // the new task: the course screen's task dot
}

class SystemMessageSeedTest : public ::testing::Test {
 protected:
  std::filesystem::path seedFolder() const { return server_.dataFolder() / "demo-seed"; }
  void write(const std::string& text) {
    std::filesystem::create_directories(seedFolder());
    std::ofstream(seedFolder() / SystemMessageSeed::demoFileName, std::ios::trunc) << text;
  }
  std::vector<std::string> bobsMessages() {
    const auto token = server_.relay().login(RelayServer::appKey, "bob", RelayServer::passwordOf("bob"));
    EXPECT_TRUE(token);
    // An empty result after the recorded failure makes the caller's comparison fail rather than
    // use a missing token.
    if (!token) return {};
    const auto page = server_.relay().poll(token.value(), 0);
    EXPECT_TRUE(page);
    std::vector<std::string> received;
    for (const auto& entry : page.value().entries) {
      // Each entry becomes "from:code", so kindergarten's task message reads "kindergarten:203",
      // and a missing code shows as 0.
      received.push_back(entry.message.value("from", "") + ":" + std::to_string(entry.message["ext"].value("code", 0)));
    }
    return received;
  }

  RelayServer server_{0.2};
};

TEST_F(SystemMessageSeedTest, TheDemoMessagesArriveInOrderAndAFolderWithoutThemSendsNone) {
  // No demo file has been written yet at this point.
  EXPECT_TRUE(server_.sendDemoMessages(seedFolder()));
  write(R"({"system_messages": [
    {"from": "user", "to": "bob", "text": "园长回复了您", "ext": {"code": 208, "title": "园长信箱", "res": ""}},
    {"from": "admin", "to": "nobody", "text": "无人", "ext": {"code": 0}},
    {"from": "kindergarten", "to": "bob", "text": "新任务", "ext": {"code": 203, "title": "亲子任务", "res": ""}}
  ]})");
  EXPECT_TRUE(server_.sendDemoMessages(seedFolder()));  // the unknown user's is only logged
  // The message to nobody is absent, and the order follows the file.
  EXPECT_EQ(bobsMessages(), (std::vector<std::string>{"user:208", "kindergarten:203"}));
}

TEST_F(SystemMessageSeedTest, AFileThatDoesNotReadStopsTheStartAndSendsNothing) {
  // The five texts are non-JSON, an array at the top, an object in place of the list, a list
  // holding a number, and an ext given as a string.
  for (const char* text : {"{not json", "[]", R"({"system_messages": {}})",
                           R"({"system_messages": [{"from": "admin", "to": "bob", "ext": {"code": 0}}, 7]})",
                           R"({"system_messages": [{"from": "admin", "to": "bob", "ext": "203"}]})"}) {
    write(text);
    EXPECT_FALSE(server_.sendDemoMessages(seedFolder())) << text;
  }
  // Each file is rejected whole, so bob gets nothing even though several entries name him.
  EXPECT_TRUE(bobsMessages().empty());
}

}  // namespace
