#include "server/relay/ChatMessageSeed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "server/SchoolService.h"
#include "server/relay/Relay.h"
#include "tests/server/messaging/RelayServer.h"

namespace {

using relay_test::RelayServer;
using school::ChatMessageSeed;

kit::Value schoolSeed() {
  std::ifstream in(school::SchoolService::defaultSeedFile());
  return kit::Value::parse(in, nullptr, false);
}

TEST(DemoChatMessagesTest, TheDemoParentAndTeacherWriteEachOtherAndTheirClassGroupFromRealAccounts) {
  const auto messages =
      ChatMessageSeed::read(school::SchoolService::defaultSeedFile().parent_path() / ChatMessageSeed::demoFileName);
  ASSERT_TRUE(messages);
  const kit::Value seed = schoolSeed();
  std::map<std::string, int> accountIdOf;
  for (const auto& account : seed["accounts"]) {
    accountIdOf[account["easemob_username"].get<std::string>()] = account["id"].get<int>();
  }
  std::set<std::pair<std::string, int>> groupMembers;
  for (const auto& member : seed["group_members"]) {
    groupMembers.insert({member["group_id"].get<std::string>(), member["account_id"].get<int>()});
  }

  std::set<std::string> pairs;
  std::size_t groupMessages = 0;
  for (const auto& message : messages.value()) {
    SCOPED_TRACE(message.text);
    EXPECT_FALSE(message.text.empty());
    ASSERT_TRUE(accountIdOf.contains(message.from));
    if (message.toGroup) {
      EXPECT_TRUE(groupMembers.contains({message.to, accountIdOf[message.from]})) << "only members write in a group";
      EXPECT_EQ(message.to, "1000000001");
      ++groupMessages;
    } else {
      EXPECT_TRUE(accountIdOf.contains(message.to));
      pairs.insert(message.from + ">" + message.to);
    }
  }
  EXPECT_EQ(pairs, (std::set<std::string>{"pmr2>pmr5", "pmr5>pmr2"})) << "the demo parent and her teacher, both ways";
  EXPECT_GE(groupMessages, 3u);
}

class ChatMessageSeedTest : public ::testing::Test {
 protected:
  std::filesystem::path seedFolder() const { return server_.dataFolder() / "demo-seed"; }
  void write(const std::string& text) {
    std::filesystem::create_directories(seedFolder());
    std::ofstream(seedFolder() / ChatMessageSeed::demoFileName, std::ios::trunc) << text;
  }
  // "<conversation>/<from>:<text>" of each message in the user's mailbox.
  std::vector<std::string> received(const std::string& userName) {
    const auto token = server_.relay().login(RelayServer::appKey, userName, RelayServer::passwordOf(userName));
    EXPECT_TRUE(token);
    if (!token) return {};
    const auto page = server_.relay().poll(token.value(), 0);
    EXPECT_TRUE(page);
    std::vector<std::string> texts;
    for (const auto& entry : page.value().entries) {
      const kit::Value& message = entry.message;
      texts.push_back(message.value("conversation", "") + "/" + message.value("from", "") + ":" +
                      message["body"].value("text", ""));
    }
    return texts;
  }

  RelayServer server_{0.2};
};

TEST_F(ChatMessageSeedTest, MessagesReachTheirConversationsAndThoseTheRelayRefusesAreOnlyLogged) {
  EXPECT_TRUE(server_.sendDemoMessages(seedFolder())) << "a folder without the file sends none";
  write(R"({"chat_messages": [
    {"from": "ann", "to": "bob", "text": "你好"},
    {"from": "bob", "group": "g1", "text": "大家好"},
    {"from": "dan", "group": "g1", "text": "not a member"},
    {"from": "ann", "group": "g9", "text": "no such group"},
    {"from": "ann", "to": "nobody", "text": "no such user"},
    {"from": "cat", "to": "bob", "text": "在吗"}
  ]})");
  EXPECT_TRUE(server_.sendDemoMessages(seedFolder()));
  // Each sender keeps its side of the conversation too.
  EXPECT_EQ(received("bob"), (std::vector<std::string>{"ann/ann:你好", "g1/bob:大家好", "cat/cat:在吗"}));
  EXPECT_EQ(received("ann"), (std::vector<std::string>{"bob/ann:你好", "g1/bob:大家好"}));
  EXPECT_EQ(received("cat"), (std::vector<std::string>{"g1/bob:大家好", "bob/cat:在吗"}));
  EXPECT_TRUE(received("dan").empty());
}

TEST_F(ChatMessageSeedTest, AFileThatDoesNotReadStopsTheStartAndSendsNothing) {
  for (const char* text :
       {"{not json", "[]", R"({"chat_messages": {}})", R"({"chat_messages": [{"from": "ann", "text": "to nobody"}]})",
        R"({"chat_messages": [{"from": "ann", "to": "bob", "group": "g1", "text": "both"}]})",
        R"({"chat_messages": [{"from": "ann", "to": "bob", "text": "ok"}, 7]})",
        R"({"chat_messages": [{"to": "bob", "text": "no sender"}]})"}) {
    write(text);
    EXPECT_FALSE(server_.sendDemoMessages(seedFolder())) << text;
  }
  EXPECT_TRUE(received("bob").empty());
}

}  // namespace
