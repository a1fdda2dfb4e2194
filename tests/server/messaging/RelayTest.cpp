#include "server/relay/Relay.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "kit/foundation/Value.h"
#include "server/relay/RelayMessage.h"
#include "server/relay/RelaySettings.h"
#include "tests/server/messaging/RelayServer.h"

namespace {

using relay_test::RelayServer;

// Files as the relay serves them under "/im", and addresses it must not accept as its own.
constexpr const char* kPictureAddress = "/im/files/0123456789abcdef0123456789abcdef.jpg";
constexpr const char* kVoiceAddress = "/im/files/fedcba9876543210fedcba9876543210.wav";
constexpr const char* kForeignAddress = "http://evil.example/im/files/0123456789abcdef0123456789abcdef.jpg";
constexpr const char* kEscapingAddress = "/im/files/../0123456789abcdef0123456789abcdef.jpg";

// The relay's refusal of a service's message; nothing when it was sent.
std::optional<school::RelayError> refusalOf(const kit::Result<void, school::RelayError>& sent) {
  if (sent) return std::nullopt;
  return sent.error();
}

struct Reply {
  int status = 0;
  kit::Value json;

  int code() const { return json.value("code", 0); }
};

// Speaks the relay's HTTP as a client device would.
class Device {
 public:
  explicit Device(int port) : client_("127.0.0.1", port) { client_.set_read_timeout(60, 0); }

  Reply login(const std::string& userName, const std::string& password,
              const std::string& appKey = RelayServer::appKey) {
    return reply(client_.Post("/im/login",
                              kit::Value{{"app_key", appKey}, {"username", userName}, {"password", password}}.dump(),
                              "application/json"));
  }
  // Logs in and keeps the token for the calls below.
  void logIn(const std::string& userName) {
    const Reply answer = login(userName, RelayServer::passwordOf(userName));
    ASSERT_EQ(answer.status, 200) << answer.json.dump();
    token_ = answer.json.value("token", "");
  }
  Reply logout() { return reply(client_.Post("/im/logout", headers(), "", "application/json")); }
  Reply send(const kit::Value& message) {
    return reply(client_.Post("/im/messages", headers(), kit::Value{{"message", message}}.dump(), "application/json"));
  }
  Reply poll(std::int64_t after) {
    return reply(client_.Get(("/im/messages?after=" + std::to_string(after)).c_str(), headers()));
  }
  Reply get(const std::string& path) { return reply(client_.Get(path.c_str(), headers())); }
  Reply put(const std::string& path, const kit::Value& body) {
    return reply(client_.Put(path.c_str(), headers(), body.dump(), "application/json"));
  }

  Reply upload(const std::string& to, int chatType, const std::string& extension, const std::string& bytes) {
    const std::string path = "/im/files?to=" + to + "&chat_type=" + std::to_string(chatType) + "&ext=" + extension;
    return reply(client_.Post(path.c_str(), headers(), bytes, "application/octet-stream"));
  }
  // The status and the bytes of a file.
  std::pair<int, std::string> download(const std::string& path) {
    const auto result = client_.Get(path.c_str(), headers());
    if (!result) return {0, {}};
    return {result->status, result->body};
  }

  const std::string& token() const { return token_; }
  void setToken(std::string token) { token_ = std::move(token); }

 private:
  httplib::Headers headers() const { return {{"Authorization", "Bearer " + token_}}; }
  static Reply reply(const httplib::Result& result) {
    if (!result) return {};
    return {result->status, kit::Value::parse(result->body, nullptr, false)};
  }

  httplib::Client client_;
  std::string token_;
};

kit::Value text(const std::string& to, const std::string& words, int chatType = 0, kit::Value ext = {}) {
  static int next = 0;
  return {{"id", "m-" + std::to_string(++next)},
          {"to", to},
          {"chat_type", chatType},
          {"timestamp", 1'500'000'000'000LL},
          {"body", {{"type", 1}, {"text", words}}},
          {"ext", std::move(ext)}};
}

std::vector<std::int64_t> sequencesOf(const Reply& page) {
  std::vector<std::int64_t> sequences;
  for (const auto& entry : page.json.value("messages", kit::Value::array())) sequences.push_back(entry["sequence"]);
  return sequences;
}

std::vector<std::string> textsOf(const Reply& page) {
  std::vector<std::string> texts;
  for (const auto& entry : page.json.value("messages", kit::Value::array())) {
    texts.push_back(entry["message"]["body"].value("text", ""));
  }
  return texts;
}

class RelayTest : public ::testing::Test {
 protected:
  Device device(const std::string& userName) {
    Device device(server_.port());
    device.logIn(userName);
    return device;
  }

  RelayServer server_{0.2};
};

TEST_F(RelayTest, TwoUsersExchangeATextWithItsExtension) {
  auto ann = device("ann");
  auto bob = device("bob");
  kit::Value message = text("bob", "你好", 0, {{"em_expression_id", "em1001"}});
  message["from"] = "cat";  // a sender the relay must not believe

  ASSERT_EQ(ann.send(message).status, 200);
  const Reply page = bob.poll(0);

  ASSERT_EQ(page.status, 200);
  ASSERT_EQ(sequencesOf(page), std::vector<std::int64_t>{1});
  EXPECT_EQ(page.json["latest"], 1);
  const kit::Value& arrived = page.json["messages"][0]["message"];
  EXPECT_EQ(arrived["id"], message["id"]);
  EXPECT_EQ(arrived["from"], "ann");
  EXPECT_EQ(arrived["to"], "bob");
  EXPECT_EQ(arrived["conversation"], "ann");
  EXPECT_EQ(arrived["timestamp"], message["timestamp"]);
  EXPECT_EQ(arrived["body"], message["body"]);
  EXPECT_EQ(arrived["ext"], message["ext"]);

  // The sender's other devices keep what it wrote, in the conversation with its receiver; a
  // command stays its receiver's alone.
  kit::Value command = text("bob", "");
  command["body"] = {{"type", 7}, {"action", "1001"}};
  ASSERT_EQ(ann.send(command).status, 200);
  const Reply own = ann.poll(0);
  ASSERT_EQ(sequencesOf(own), std::vector<std::int64_t>{1});
  const kit::Value& kept = own.json["messages"][0]["message"];
  EXPECT_EQ(kept["id"], message["id"]);
  EXPECT_EQ(kept["from"], "ann");
  EXPECT_EQ(kept["conversation"], "bob");
  EXPECT_EQ(sequencesOf(bob.poll(1)), std::vector<std::int64_t>{2});
}

TEST_F(RelayTest, EveryKindOfBodyTravelsAndMalformedMessagesAreRefused) {
  auto ann = device("ann");
  auto bob = device("bob");
  const std::vector<kit::Value> bodies = {
      {{"type", 2}, {"remote_url", kPictureAddress}, {"local_path", "/photos/a.jpg"}, {"duration", 0}},
      {{"type", 5}, {"remote_url", kVoiceAddress}, {"local_path", "/voice/a.wav"}, {"duration", 7}},
      {{"type", 4}, {"latitude", 31.23}, {"longitude", 121.47}, {"address", "上海市"}},
      {{"type", 7}, {"action", "1001"}},
  };
  for (const auto& body : bodies) {
    kit::Value message = text("bob", "");
    message["body"] = body;
    message["ext"] = {{"code", "301"}};
    ASSERT_EQ(ann.send(message).status, 200) << body.dump();
  }
  const Reply page = bob.poll(0);
  ASSERT_EQ(page.json["messages"].size(), bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    kit::Value expected = bodies[i];
    expected.erase("local_path");  // the sender's own path means nothing to the receiver
    EXPECT_EQ(page.json["messages"][i]["message"]["body"], expected);
  }

  struct Case {
    const char* name;
    kit::Value change;  // merged into a valid text message
    int code;
  };
  const std::vector<Case> cases = {
      {"image without a file", {{"body", {{"type", 2}}}}, 204},
      {"voice on the sender's device only",
       {{"body", {{"type", 5}, {"remote_url", ""}, {"local_path", "/v.wav"}}}},
       204},
      {"picture on another host", {{"body", {{"type", 2}, {"remote_url", "http://img/a.jpg"}}}}, 204},
      {"picture at another host's relay path", {{"body", {{"type", 2}, {"remote_url", kForeignAddress}}}}, 204},
      {"picture outside the relay's files", {{"body", {{"type", 2}, {"remote_url", kEscapingAddress}}}}, 204},
      {"location off the globe", {{"body", {{"type", 4}, {"latitude", 91}, {"longitude", 0}}}}, 204},
      {"command without action", {{"body", {{"type", 7}, {"action", ""}}}}, 204},
      {"unknown kind", {{"body", {{"type", 9}}}}, 204},
      {"extension not a dictionary", {{"ext", "x"}}, 204},
      {"no id", {{"id", ""}}, 204},
      {"recipient that names a path", {{"to", "../bob"}}, 204},
      {"chat room", {{"chat_type", 2}}, 203},
      {"unknown recipient", {{"to", "nobody"}}, 200},
      {"reserved recipient", {{"to", "admin"}}, 200},
  };
  for (const auto& c : cases) {
    kit::Value message = text("bob", "x");
    message.update(c.change);
    const Reply refused = ann.send(message);
    EXPECT_NE(refused.status, 200) << c.name;
    EXPECT_EQ(refused.code(), c.code) << c.name;
  }
  EXPECT_EQ(bob.poll(static_cast<std::int64_t>(bodies.size())).json["messages"].size(), 0u)
      << "nothing refused arrived";
}

TEST_F(RelayTest, AGroupMessageReachesEveryOtherMemberOnly) {
  auto ann = device("ann");
  auto bob = device("bob");
  auto cat = device("cat");
  auto dan = device("dan");

  ASSERT_EQ(bob.send(text("g1", "大家好", 1)).status, 200);

  for (Device* member : {&ann, &cat}) {
    const Reply page = member->poll(0);
    ASSERT_EQ(page.json["messages"].size(), 1u);
    const kit::Value& arrived = page.json["messages"][0]["message"];
    EXPECT_EQ(arrived["from"], "bob");
    EXPECT_EQ(arrived["conversation"], "g1");
    EXPECT_EQ(arrived["chat_type"], 1);
  }
  const Reply own = bob.poll(0);
  ASSERT_EQ(own.json["messages"].size(), 1u) << "the sender's devices keep its own message";
  EXPECT_EQ(own.json["messages"][0]["message"]["conversation"], "g1");
  EXPECT_EQ(dan.poll(0).json["messages"].size(), 0u);

  const Reply outsider = dan.send(text("g1", "let me in", 1));
  EXPECT_EQ(outsider.status, 403);
  EXPECT_EQ(outsider.code(), 202);
  EXPECT_EQ(dan.send(text("g9", "anyone?", 1)).code(), 201);
  EXPECT_EQ(ann.poll(1).json["messages"].size(), 0u);
}

TEST_F(RelayTest, GroupsComeFromTheSchoolsData) {
  auto ann = device("ann");
  const Reply groups = ann.get("/im/groups");
  ASSERT_EQ(groups.status, 200);
  ASSERT_EQ(groups.json["groups"].size(), 1u);
  const kit::Value expected = {
      {"group_id", "g1"}, {"subject", "Class one"}, {"owner", "ann"}, {"members", {"ann", "bob", "cat"}}};
  EXPECT_EQ(groups.json["groups"][0], expected);
  EXPECT_EQ(device("eve").get("/im/groups").json["groups"].size(), 0u);
}

TEST_F(RelayTest, LoginsThatFail) {
  struct Case {
    const char* name;
    std::string userName;
    std::string password;
    std::string appKey;
    int status;
    int code;
  };
  const std::vector<Case> cases = {
      {"wrong password", "ann", "pw-bob", RelayServer::appKey, 401, 102},
      {"unknown user", "zed", "pw-zed", RelayServer::appKey, 401, 102},
      {"empty password", "ann", "", RelayServer::appKey, 401, 102},
      {"reserved sender", "admin", "pw-admin", RelayServer::appKey, 403, 103},
      {"reserved sender", "kindergarten", "x", RelayServer::appKey, 403, 103},
      {"name that is a path", "../ann", "pw-ann", RelayServer::appKey, 400, 101},
      {"another app", "ann", "pw-ann", "other#app", 400, 100},
  };
  Device device(server_.port());
  for (const auto& c : cases) {
    const Reply refused = device.login(c.userName, c.password, c.appKey);
    EXPECT_EQ(refused.status, c.status) << c.name;
    EXPECT_EQ(refused.code(), c.code) << c.name;
    EXPECT_FALSE(refused.json.contains("token")) << c.name;
  }
}

TEST_F(RelayTest, OnlyALiveSessionIsServed) {
  auto ann = device("ann");
  Device stranger(server_.port());
  for (const std::string token : {"", "not-a-token"}) {
    stranger.setToken(token);
    EXPECT_EQ(stranger.poll(0).code(), 104);
    EXPECT_EQ(stranger.send(text("bob", "x")).code(), 104);
    EXPECT_EQ(stranger.get("/im/groups").code(), 104);
    EXPECT_EQ(stranger.get("/im/push_options").code(), 104);
  }

  auto later = device("ann");
  ASSERT_EQ(ann.logout().status, 200);
  EXPECT_EQ(ann.poll(0).status, 401);
  EXPECT_EQ(later.poll(0).status, 200) << "the user's other session lives on";

  server_.clock().advance(7 * 24 * 3600 + 1);
  EXPECT_EQ(later.poll(0).code(), 104) << "sessions expire";
}

TEST_F(RelayTest, MessagesWaitForAnOfflineUserOnEveryDevice) {
  auto ann = device("ann");
  for (const char* words : {"one", "two", "three"}) ASSERT_EQ(ann.send(text("bob", words)).status, 200);

  auto phone = device("bob");
  auto tablet = device("bob");
  EXPECT_EQ(textsOf(phone.poll(0)), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(textsOf(tablet.poll(0)), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(textsOf(tablet.poll(2)), std::vector<std::string>{"three"});

  // After logging out and in again the device asks from where it stopped.
  ASSERT_EQ(phone.logout().status, 200);
  ASSERT_EQ(ann.send(text("bob", "four")).status, 200);
  phone.logIn("bob");
  EXPECT_EQ(sequencesOf(phone.poll(3)), std::vector<std::int64_t>{4});

  // So does a relay that restarted.
  server_.restart();
  phone.logIn("bob");
  EXPECT_EQ(textsOf(phone.poll(0)), (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST(RelayPollTest, AHeldPollAnswersAsSoonAsSomethingHappens) {
  RelayServer server(30);
  Device ann(server.port());
  ann.logIn("ann");
  Device bob(server.port());
  bob.logIn("bob");
  const auto started = std::chrono::steady_clock::now();
  const auto within = [&] { return std::chrono::steady_clock::now() - started < std::chrono::seconds(20); };

  auto waiting = std::async(std::launch::async, [&] { return bob.poll(0); });
  ASSERT_EQ(ann.send(text("bob", "now")).status, 200);
  EXPECT_EQ(textsOf(waiting.get()), std::vector<std::string>{"now"});

  // A position past the mailbox's end (the relay lost its data) is answered at once.
  const Reply ahead = bob.poll(99);
  EXPECT_EQ(sequencesOf(ahead), std::vector<std::int64_t>{});
  EXPECT_EQ(ahead.json["latest"], 1);

  // Logging out ends the session's waiting poll.
  Device bobElsewhere(server.port());
  bobElsewhere.setToken(bob.token());
  auto ended = std::async(std::launch::async, [&] { return bobElsewhere.poll(1); });
  ASSERT_EQ(bob.logout().status, 200);
  EXPECT_EQ(ended.get().code(), 104);

  // So does stopping the service.
  Device annElsewhere(server.port());
  annElsewhere.setToken(ann.token());
  auto stopped = std::async(std::launch::async, [&] { return annElsewhere.poll(0); });
  server.stop();
  stopped.get();
  EXPECT_TRUE(within());
}

TEST(RelayPollTest, HeldPollsDoNotHoldUpOtherRequests) {
  RelayServer server(30);
  std::vector<std::unique_ptr<Device>> waiting;
  std::vector<std::future<Reply>> polls;
  for (int i = 0; i < 24; ++i) {
    waiting.push_back(std::make_unique<Device>(server.port()));
    waiting.back()->logIn("eve");
    Device* device = waiting.back().get();
    polls.push_back(std::async(std::launch::async, [device] { return device->poll(0); }));
  }
  const auto started = std::chrono::steady_clock::now();
  while (server.relay().waitingPolls() < polls.size() &&
         std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
    std::this_thread::yield();
  }
  ASSERT_EQ(server.relay().waitingPolls(), polls.size());
  Device ann(server.port());
  ann.logIn("ann");
  EXPECT_EQ(ann.send(text("bob", "still served")).status, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  server.stop();
  for (auto& poll : polls) poll.get();
}

TEST_F(RelayTest, SequencesNeverSkipOrRepeat) {
  auto bob = device("bob");
  std::vector<std::thread> senders;
  constexpr int perSender = 8;
  for (const char* name : {"ann", "cat", "dan", "eve"}) {
    senders.emplace_back([this, name] {
      Device sender(server_.port());
      sender.logIn(name);
      for (int i = 0; i < perSender; ++i) {
        // ann and cat also write in their group, which bob is in.
        const bool inGroup = (i % 2 == 1) && (std::string(name) == "ann" || std::string(name) == "cat");
        EXPECT_EQ(
            sender.send(text(inGroup ? "g1" : "bob", std::string(name) + std::to_string(i), inGroup ? 1 : 0)).status,
            200);
      }
    });
  }

  // Meanwhile bob takes what is there in small steps, logging in anew between them.
  std::vector<std::int64_t> taken;
  std::vector<std::string> texts;
  for (int round = 0; round < 200 && taken.size() < 4 * perSender; ++round) {
    const Reply page = bob.poll(taken.empty() ? 0 : taken.back());
    ASSERT_EQ(page.status, 200);
    const auto sequences = sequencesOf(page);
    const auto words = textsOf(page);
    taken.insert(taken.end(), sequences.begin(), sequences.end());
    texts.insert(texts.end(), words.begin(), words.end());
    if (round % 3 == 0) bob.logIn("bob");
  }
  for (auto& sender : senders) sender.join();

  ASSERT_EQ(taken.size(), 4u * perSender);
  for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], static_cast<std::int64_t>(i + 1));
  EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << "each message once";
  // Each sender's messages arrive in the order sent.
  for (const char* name : {"ann", "cat", "dan", "eve"}) {
    std::vector<std::string> own;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(own),
                 [&](const std::string& words) { return words.rfind(name, 0) == 0; });
    EXPECT_TRUE(std::is_sorted(own.begin(), own.end())) << name;
  }
}

TEST_F(RelayTest, TheReservedSendersAreTheServicesAlone) {
  auto bob = device("bob");
  ASSERT_EQ(Device(server_.port()).login("admin", "").code(), 103);

  const kit::Value ext = {{"code", "301"}, {"flag", "1"}, {"res", "12"}, {"title", "通知"}};
  ASSERT_TRUE(server_.relay().sendSystemMessage("admin", "bob", school::RelayMessage::textBody("新通知"), ext));
  ASSERT_TRUE(server_.relay().sendSystemMessage("user", "bob", school::RelayMessage::commandBody("1001")));

  const Reply page = bob.poll(0);
  ASSERT_EQ(page.json["messages"].size(), 2u);
  const kit::Value& notice = page.json["messages"][0]["message"];
  EXPECT_EQ(notice["from"], "admin");
  EXPECT_EQ(notice["conversation"], "admin");
  EXPECT_EQ(notice["body"]["text"], "新通知");
  EXPECT_EQ(notice["ext"], ext);
  EXPECT_EQ(notice["timestamp"], 1'500'000'000'000LL) << "stamped by the service's clock";
  EXPECT_EQ(page.json["messages"][1]["message"]["body"]["action"], "1001");

  EXPECT_EQ(refusalOf(server_.relay().sendSystemMessage("admin", "nobody", school::RelayMessage::textBody("x"))),
            school::RelayError::recipientNotFound);
  EXPECT_EQ(refusalOf(server_.relay().sendSystemMessage("admin", "bob", kit::Value{{"type", 2}})),
            school::RelayError::invalidMessage);
}

TEST_F(RelayTest, TheServicePostsInAGroupAsAMemberOrAsItselfOnly) {
  auto ann = device("ann");
  auto bob = device("bob");
  auto cat = device("cat");
  auto dan = device("dan");
  auto& relay = server_.relay();

  ASSERT_TRUE(relay.postToGroup("bob", "g1", school::RelayMessage::textBody("大家好")));
  ASSERT_TRUE(relay.postToGroup("kindergarten", "g1", school::RelayMessage::textBody("园区通知")));
  for (Device* member : {&ann, &cat}) {
    EXPECT_EQ(textsOf(member->poll(0)), (std::vector<std::string>{"大家好", "园区通知"}));
  }
  EXPECT_EQ(textsOf(bob.poll(0)), (std::vector<std::string>{"大家好", "园区通知"})) << "a member keeps its own post";
  const Reply annsPage = ann.poll(0);
  const kit::Value& arrived = annsPage.json["messages"][0]["message"];
  EXPECT_EQ(arrived["from"], "bob");
  EXPECT_EQ(arrived["conversation"], "g1");
  EXPECT_EQ(arrived["chat_type"], 1);

  struct Refusal {
    const char* name;
    std::string from;
    std::string group;
    kit::Value body;
    school::RelayError error;
  };
  const std::vector<Refusal> refusals = {
      {"an outsider", "dan", "g1", school::RelayMessage::textBody("let me in"), school::RelayError::notGroupMember},
      {"no such group", "ann", "g9", school::RelayMessage::textBody("anyone?"), school::RelayError::groupNotFound},
      {"a bad sender name", "../ann", "g1", school::RelayMessage::textBody("x"), school::RelayError::invalidUserName},
      {"a bad body", "ann", "g1", kit::Value{{"type", 2}}, school::RelayError::invalidMessage},
  };
  for (const auto& refusal : refusals) {
    EXPECT_EQ(refusalOf(relay.postToGroup(refusal.from, refusal.group, refusal.body)), refusal.error) << refusal.name;
  }
  EXPECT_EQ(cat.poll(2).json["messages"].size(), 0u) << "nothing refused arrived";
  EXPECT_EQ(dan.poll(0).json["messages"].size(), 0u);
}

TEST_F(RelayTest, PushOptionsAreKeptPerUser) {
  auto ann = device("ann");
  auto bob = device("bob");
  EXPECT_EQ(ann.get("/im/push_options").json, kit::Value({{"no_disturb_status", 2}}));

  ASSERT_EQ(ann.put("/im/push_options", {{"no_disturb_status", 0}}).status, 200);
  for (const kit::Value& bad :
       {kit::Value{{"no_disturb_status", 5}}, kit::Value{{"no_disturb_status", "0"}}, kit::Value::object()}) {
    EXPECT_EQ(ann.put("/im/push_options", bad).status, 400) << bad.dump();
  }

  EXPECT_EQ(ann.get("/im/push_options").json["no_disturb_status"], 0);
  EXPECT_EQ(bob.get("/im/push_options").json["no_disturb_status"], 2);
  server_.restart();
  ann.logIn("ann");
  EXPECT_EQ(ann.get("/im/push_options").json["no_disturb_status"], 0);
}

TEST_F(RelayTest, SecretsAreNeitherLoggedNorKeptInTheClear) {
  auto ann = device("ann");
  ann.send(text("bob", "x"));
  ann.poll(0);
  const std::string token = ann.token();
  ASSERT_FALSE(token.empty());
  const auto lines = server_.logLines();
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) {
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_EQ(line.find("pw-ann"), std::string::npos) << line;
  }
  for (const char* file : {"relay.sqlite", "relay.sqlite-wal"}) {
    std::ifstream in(server_.dataFolder() / file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(token), std::string::npos) << file;
  }
}

}  // namespace

namespace {

TEST(RelaySettingsTest, TheRelayFollowsTheMessagingSettings) {
  const kit::Value base = {{"messaging", {{"app_key", "k#app"}, {"relay_url", "http://127.0.0.1:8020/im/"}}},
                           {"server", {{"relay_poll_seconds", 5}}}};
  const auto settings = school::RelaySettings::fromValue(base);
  ASSERT_TRUE(settings) << settings.error();
  EXPECT_EQ(settings->prefix, "/im");
  EXPECT_EQ(settings->appKey, "k#app");
  EXPECT_EQ(settings->pollSeconds, 5);

  // Older files carry a count of poll threads, of any value: it changes nothing and refuses nothing.
  for (const kit::Value& threads : {kit::Value(16), kit::Value(0), kit::Value(-1), kit::Value("many")}) {
    kit::Value older = base;
    older["server"]["worker_threads"] = threads;
    const auto loaded = school::RelaySettings::fromValue(older);
    ASSERT_TRUE(loaded) << threads << ": " << loaded.error();
    EXPECT_EQ(loaded->prefix, settings->prefix) << threads;
    EXPECT_EQ(loaded->pollSeconds, settings->pollSeconds) << threads;
  }

  struct Case {
    const char* name;
    kit::Value change;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"no path", {{"messaging", {{"app_key", "k"}, {"relay_url", "http://127.0.0.1:8020"}}}}, "relay_url"},
      {"not a URL", {{"messaging", {{"app_key", "k"}, {"relay_url", "im"}}}}, "relay_url"},
      {"no app key", {{"messaging", {{"relay_url", "http://127.0.0.1:8020/im"}}}}, "app_key"},
      {"no messaging", {{"messaging", nullptr}}, "messaging"},
      {"poll time not positive", {{"server", {{"relay_poll_seconds", 0}}}}, "relay_poll_seconds"},
  };
  for (const auto& c : cases) {
    kit::Value config = base;
    config.update(c.change);
    if (config["messaging"].is_null()) config.erase("messaging");
    const auto refused = school::RelaySettings::fromValue(config);
    ASSERT_FALSE(refused) << c.name;
    EXPECT_NE(refused.error().description.find(c.reason), std::string::npos) << c.name << ": " << refused.error();
  }
}

TEST_F(RelayTest, AnAttachmentIsReadOnlyByItsConversation) {
  auto ann = device("ann");
  auto bob = device("bob");
  auto cat = device("cat");
  auto dan = device("dan");
  const std::string picture("\xff\xd8 a picture \0 with a zero", 26);

  const Reply toBob = ann.upload("bob", 0, "jpg", picture);
  ASSERT_EQ(toBob.status, 200) << toBob.json.dump();
  const std::string address = toBob.json.value("url", "");
  EXPECT_TRUE(std::regex_match(address, std::regex("/im/files/[0-9a-f]{32}\\.jpg"))) << address;
  EXPECT_EQ(bob.download(address), std::make_pair(200, picture));
  EXPECT_EQ(ann.download(address).first, 200) << "the uploader";
  EXPECT_EQ(cat.download(address).first, 403) << "someone outside the conversation";

  const Reply toGroup = ann.upload("g1", 1, "m4a", "voice");
  ASSERT_EQ(toGroup.status, 200);
  const std::string groupAddress = toGroup.json.value("url", "");
  EXPECT_EQ(cat.download(groupAddress), std::make_pair(200, std::string("voice")));
  EXPECT_EQ(dan.download(groupAddress).first, 403) << "not a member of the group";
  Device stranger(server_.port());
  EXPECT_EQ(stranger.download(groupAddress).first, 401);

  struct Case {
    const char* name;
    std::function<int()> status;
    int expected;
  };
  const std::vector<Case> cases = {
      {"an upload to a group of others", [&] { return dan.upload("g1", 1, "jpg", "x").status; }, 403},
      {"an upload to nobody", [&] { return ann.upload("nobody", 0, "jpg", "x").status; }, 404},
      {"an extension that names a path", [&] { return ann.upload("bob", 0, "..%2Fx", "x").status; }, 400},
      {"an empty file", [&] { return ann.upload("bob", 0, "jpg", "").status; }, 400},
      {"a chat room", [&] { return ann.upload("bob", 2, "jpg", "x").status; }, 400},
      {"a name never given", [&] { return bob.download("/im/files/" + std::string(32, 'a') + ".jpg").first; }, 404},
      {"a name that is no name", [&] { return bob.download("/im/files/relay.sqlite").first; }, 404},
  };
  for (const auto& c : cases) EXPECT_EQ(c.status(), c.expected) << c.name;
}

}  // namespace
