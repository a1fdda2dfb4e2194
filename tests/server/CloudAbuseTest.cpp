#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/RawConnection.h"
#include "tests/server/ServiceFixture.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kParent = "13800000001";  // class one, as are the next three
constexpr const char* kSameClassParents[] = {"13800000006", "13800000007", "13800000008"};
constexpr const char* kOtherClassParent = "13800000010";
// Every connection goes to 127.0.0.1; these source addresses stand for other clients.
constexpr const char* kAbuser = "127.0.0.2";

struct Camera {
  const char* id;
  const char* liveId;
  const char* cloudId;
  const char* serial;
};
constexpr Camera kClassroom{"1", "101", "c7a1e0f2b3d4", "D10000001"};     // class one; all day; 600 s a viewing
constexpr Camera kOutdoor{"2", "102", "c7a1e0f2b3d5", "D10000002"};       // class one; 08:30-11:30, 14:30-17:00
constexpr Camera kClassTwoRoom{"4", "104", "c7a1e0f2b3d7", "D10000004"};  // class two; all day

// A time of day on a fixed date, in the service's time zone.
double dayAt(int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = 2023 - 1900;
  local.tm_mon = 10;
  local.tm_mday = 14;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return static_cast<double>(std::mktime(&local));
}

std::string statusLineOf(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

// The cloud's code in the last JSON answer or part among what arrived; 0 when there is none.
int cloudCodeIn(const std::string& received) {
  const auto at = received.rfind("\"code\":\"");
  return at == std::string::npos ? 0 : std::atoi(received.c_str() + at + 8);
}

class CloudAbuseTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    clock().set(dayAt(10, 0, 0));
    camerasBefore_ = liveLists(login(kParent));
  }

  kit::Value liveLists(const Login& login) {
    return postSigned("/Mobilev4/Live/lists", {}, login).value("data", kit::Value());
  }

  std::string playToken(const Login& login, const Camera& camera) {
    const auto reply = postSigned("/Mobilev4/Live/lookState", {{"id", camera.id}, {"live_id", camera.liveId}}, login);
    return reply["data"].value("token", "");
  }

  std::string cloudPath(const std::string& rest) const { return settings().cameraCloudPrefix + rest; }

  // A request to the cloud from `address`, as raw bytes; the connection ends with the answer.
  std::unique_ptr<RawConnection> cloudRequest(const char* address, const std::string& target,
                                              const std::string& headers) {
    auto connection = std::make_unique<RawConnection>(address, cloudPort());
    EXPECT_TRUE(connection->connected());
    connection->send("GET " + cloudPath(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                     "\r\n");
    return connection;
  }
  std::unique_ptr<RawConnection> openStream(const char* address, const std::string& token, const Camera& camera) {
    return cloudRequest(address, std::string("/live?cameraId=") + camera.cloudId,
                        "Authorization: Bearer " + token + "\r\n");
  }

  // The cloud answers a parent of another class its camera's state, and plays it, at once.
  void expectCloudServesAnotherClass() {
    const std::string token = playToken(login(kOtherClassParent), kClassTwoRoom);
    ASSERT_FALSE(token.empty());
    httplib::Client cloud("127.0.0.1", cloudPort());
    cloud.set_read_timeout(2, 0);
    const httplib::Headers authorization = {{"Authorization", "Bearer " + token}};
    const auto started = SteadyClock::now();
    const auto state =
        cloud.Get(cloudPath(std::string("/device/info?deviceSerial=") + kClassTwoRoom.serial), authorization);
    ASSERT_TRUE(state);
    EXPECT_LT(SteadyClock::now() - started, 1s);
    EXPECT_EQ(state->status, 200) << state->body;
    EXPECT_EQ(kit::Value::parse(state->body, nullptr, false)["data"].value("status", 0), 1) << state->body;

    std::string received;
    cloud.Get(cloudPath(std::string("/live?cameraId=") + kClassTwoRoom.cloudId), authorization,
              [&](const char* data, std::size_t length) {
                received.append(data, length);
                return received.find("image/jpeg") == std::string::npos;  // enough once a picture comes
              });
    EXPECT_NE(received.find("image/jpeg"), std::string::npos) << received.substr(0, 200);
  }

  // After each abuse: the cloud serves others, the API answers, and nothing stored has changed.
  void expectServiceWhole() {
    expectCloudServesAnotherClass();
    EXPECT_EQ(postSelfSigned("/Mobilev4/Version", {{"app_type", "ios"}}).value("state", 0), 200);
    const auto parent = login(kParent);
    EXPECT_FALSE(parent.token.empty());
    EXPECT_EQ(liveLists(parent), camerasBefore_);
  }

 private:
  kit::Value camerasBefore_;
};

TEST_F(CloudAbuseTest, SlowReadStreamsOfOneLoginHoldOnlyItsShare) {
  const std::string token = playToken(login(kParent), kClassroom);
  ASSERT_FALSE(token.empty());
  // Ten streams that are never read: the login's share plays, the rest are refused at once.
  std::vector<std::unique_ptr<RawConnection>> playing;
  int refused = 0;
  for (int i = 0; i < 10; ++i) {
    auto stream = openStream(kAbuser, token, kClassroom);
    const std::string head = stream->readUntilSeen("\r\n\r\n", 2s);
    if (statusLineOf(head) == "HTTP/1.1 200 OK") {
      playing.push_back(std::move(stream));
      continue;
    }
    const std::string answer = stream->readUntilClosed(2s);
    EXPECT_EQ(statusLineOf(answer), "HTTP/1.1 429 Too Many Requests");
    EXPECT_EQ(cloudCodeIn(answer), 110030) << answer;
    ++refused;
  }
  EXPECT_EQ(playing.size(), 2u);
  EXPECT_EQ(refused, 8);

  // While they hold on, another class's parent is served.
  expectCloudServesAnotherClass();

  // Their places come back once they go.
  playing.clear();
  bool playsAgain = false;
  for (const auto deadline = SteadyClock::now() + 3s; !playsAgain && SteadyClock::now() < deadline;) {
    playsAgain =
        statusLineOf(openStream(kAbuser, token, kClassroom)->readUntilSeen("\r\n\r\n", 1s)) == "HTTP/1.1 200 OK";
    if (!playsAgain) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(playsAgain);
  expectServiceWhole();
}

TEST_F(CloudAbuseTest, StreamsAreSharedOutPerLoginPerAddressAndInAll) {
  restart([](school::SchoolSettings& settings) {
    settings.cameraCloudLimits.streamsPerLogin = 2;
    settings.cameraCloudLimits.streamsPerClient = 3;
    settings.cameraCloudLimits.streams = 5;
  });
  std::vector<std::string> tokens = {playToken(login(kParent), kClassroom)};
  for (const char* phone : kSameClassParents) tokens.push_back(playToken(login(phone), kClassroom));
  struct Case {
    std::size_t login;
    const char* address;
    bool plays;
  };
  const std::vector<Case> cases = {
      {0, "127.0.0.2", true}, {0, "127.0.0.2", true},  {0, "127.0.0.3", false},  // the login's share
      {1, "127.0.0.2", true}, {1, "127.0.0.2", false},                           // the address's share
      {1, "127.0.0.3", true}, {2, "127.0.0.4", true},  {3, "127.0.0.5", false},  // every place taken
  };
  std::vector<std::unique_ptr<RawConnection>> playing;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    auto stream = openStream(cases[i].address, tokens[cases[i].login], kClassroom);
    const std::string answer = stream->readUntilSeen(cases[i].plays ? "image/jpeg" : "\"msg\"", 2s);
    EXPECT_EQ(statusLineOf(answer), cases[i].plays ? "HTTP/1.1 200 OK" : "HTTP/1.1 429 Too Many Requests");
    EXPECT_EQ(cloudCodeIn(answer), cases[i].plays ? 0 : 110030) << answer.substr(0, 300);
    playing.push_back(std::move(stream));
  }
  playing.clear();
  std::this_thread::sleep_for(300ms);  // the streams see their viewers gone within a frame
  expectServiceWhole();
}

TEST_F(CloudAbuseTest, ClientsSendingHeadersSlowlyTimeOutAndHoldNoWorker) {
  restart([](school::SchoolSettings& settings) {
    settings.cameraCloudLimits.server.clients.connectionsPerClient = 12;
    settings.cameraCloudLimits.server.clients.headerSeconds = 4;
    settings.cameraCloudLimits.server.threads = 2;
  });
  // Twelve connections without a token that send a header line a second, more than the cloud has workers.
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 12; ++i) {
    slow.push_back(std::make_unique<RawConnection>(kAbuser, cloudPort()));
    slow.back()->send("GET " + cloudPath(std::string("/device/info?deviceSerial=") + kClassroom.serial) +
                      " HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  // A thirteenth is past the address's share: turned away before anything is read.
  EXPECT_NE(RawConnection(kAbuser, cloudPort()).readUntilClosed(2s).find("连接过多"), std::string::npos);

  for (int second = 0; second < 2; ++second) {
    std::this_thread::sleep_for(1s);
    for (auto& connection : slow) connection->send("X-Slow: " + std::to_string(second) + "\r\n");
    expectCloudServesAnotherClass();
  }
  for (auto& connection : slow) {
    const std::string answer = connection->readUntilClosed(4s);
    EXPECT_EQ(statusLineOf(answer), "HTTP/1.1 408 Request Timeout") << answer;
  }
  expectServiceWhole();
}

TEST_F(CloudAbuseTest, ABearerTokenCountsWhole) {
  const std::string token = playToken(login(kParent), kClassroom);
  ASSERT_FALSE(token.empty());
  struct Case {
    std::string name;
    std::string headers;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"the token", "Authorization: Bearer " + token + "\r\n", true},
      {"junk after a NUL", "Authorization: Bearer " + token + std::string(1, '\0') + "junk\r\n", false},
      {"junk after an escaped NUL", "Authorization: Bearer " + token + "%00junk\r\n", false},
      {"junk after a space", "Authorization: Bearer " + token + " junk\r\n", false},
      {"a second header", "Authorization: Bearer " + token + "\r\nAuthorization: Bearer x\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string state =
        cloudRequest(kAbuser, std::string("/device/info?deviceSerial=") + kClassroom.serial, c.headers)
            ->readUntilClosed(2s);
    EXPECT_EQ(statusLineOf(state), c.accepted ? "HTTP/1.1 200 OK" : "HTTP/1.1 401 Unauthorized") << state;
    const std::string stream = cloudRequest(kAbuser, std::string("/live?cameraId=") + kClassroom.cloudId, c.headers)
                                   ->readUntilSeen(c.accepted ? "image/jpeg" : "\"msg\"", 2s);
    EXPECT_EQ(statusLineOf(stream), c.accepted ? "HTTP/1.1 200 OK" : "HTTP/1.1 401 Unauthorized");
    EXPECT_EQ(cloudCodeIn(state), c.accepted ? 200 : 110001);
  }
  expectServiceWhole();
}

TEST_F(CloudAbuseTest, AStreamEndsWithItsViewingPeriodOrItsWatchTime) {
  struct Case {
    std::string name;
    Camera camera;
    double startsAt;
    double runsFor;  // until the stream must have ended
    int code;
  };
  const std::vector<Case> cases = {
      {"the watch time", kClassroom, dayAt(10, 0, 0), 600 + 5, 110032},
      {"the viewing period", kOutdoor, dayAt(11, 29, 0), 61, 110031},  // its last second is 11:30:00
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock().set(c.startsAt);
    const std::string token = playToken(login(kParent), c.camera);
    ASSERT_FALSE(token.empty());
    auto stream = openStream(kAbuser, token, c.camera);
    ASSERT_NE(stream->readUntilSeen("image/jpeg", 2s).find("image/jpeg"), std::string::npos);
    // Just before its end it plays on, ...
    clock().advance(c.runsFor - 2);
    EXPECT_EQ(stream->readUntilSeen("application/json", 1500ms).find("application/json"), std::string::npos);
    // ... and just after, it ends with the reason.
    clock().advance(3);
    EXPECT_TRUE(stream->closedWithin(4s));
    EXPECT_EQ(cloudCodeIn(stream->readUntilClosed(0ms)), c.code);
  }
  // A stream asked for once its period has ended is refused, whatever the token allowed before.
  clock().set(dayAt(11, 29, 50));
  const std::string token = playToken(login(kParent), kOutdoor);
  clock().set(dayAt(11, 31, 0));
  const std::string refused = openStream(kAbuser, token, kOutdoor)->readUntilClosed(2s);
  EXPECT_EQ(statusLineOf(refused), "HTTP/1.1 403 Forbidden");
  EXPECT_EQ(cloudCodeIn(refused), 110031);
  expectServiceWhole();
}

}  // namespace
