#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "kit/foundation/Files.h"
#include "kit/foundation/Md5.h"
#include "kit/gfx/Image.h"
#include "server/access/RequestSigner.h"
#include "tests/server/AbuseFixture.h"
#include "tests/server/RawConnection.h"

namespace {

using namespace std::chrono_literals;

TEST_F(AbuseTest, ControlCharactersAreRefusedBeforeAnySignIsChecked) {
  const auto parent = login(kParent);
  // A NUL early in the signing order once cut the signed text short: one sign fitted every
  // request, whatever its other fields or token.
  const std::string constantSign = kit::md5Hex("key=" + settings().requestSalt + "&zzzz=").substr(3, 20);
  for (const std::string& token : {parent.token, std::string("someone-elses-token")}) {
    for (const char* username : {"pmr2", "pmr3"}) {
      const auto reply = postForm(
          "/EaseMob/Index/info",
          formBody({{"zzzz", std::string(1, '\0')}, {"username", username}, {"sign", constantSign}, {"token", token}}));
      EXPECT_EQ(reply.value("state", 0), 400);
      EXPECT_EQ(reply.value("msg", ""), "参数含有非法字符: zzzz");
    }
  }

  struct Case {
    std::string value;
    bool refused;
  };
  const std::vector<Case> cases = {{"a\x01z", true}, {"a\rz", true},  {"a\x7fz", true}, {"a\x1bz", true},
                                   {"a\tz", false},  {"a\nz", false}, {"中文", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const auto reply = postSigned("/EaseMob/Index/info", {{"username", "pmr2"}, {"note", c.value}}, parent);
    EXPECT_EQ(reply.value("state", 0), c.refused ? 400 : 200) << reply.dump();
  }
  // A control character in a field's name or in the query is refused as well.
  EXPECT_EQ(
      postSigned("/EaseMob/Index/info", {{"username", "pmr2"}, {std::string("n\x02"), "1"}}, parent).value("state", 0),
      400);
  EXPECT_EQ(postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, parent.token, parent.device,
                       {{"q", std::string(1, '\0')}})
                .value("state", 0),
            400);

  // The signature covers every byte, NULs included.
  const school::RequestSigner signer("salt", "account", "password");
  EXPECT_NE(signer.ordinarySign({{"a", std::string("x\0y", 3)}}, "t", "d"),
            signer.ordinarySign({{"a", std::string("x\0z", 3)}}, "t", "d"));
}

TEST_F(AbuseTest, ResetCodesAreLimitedAndWrongGuessesLockTheNumber) {
  restart([](school::SchoolSettings& settings) {
    settings.limits.resetCodesPerPhone = {2, 60};
    settings.limits.resetCodesPerClient = {3, 0};
    settings.limits.resetGuessesPerPhone = {0, 0, 4, 3600};
  });
  // Codes per number: a pause between two, and a few an hour.
  EXPECT_EQ(requestCode(kParent).value("state", 0), 200);
  EXPECT_EQ(requestCode(kParent).value("msg", ""), "验证码发送过于频繁，请1分钟后再试");
  clock().advance(60);
  EXPECT_EQ(requestCode(kParent).value("state", 0), 200);
  clock().advance(60);
  EXPECT_EQ(requestCode(kParent).value("msg", ""), "验证码发送过于频繁，请58分钟后再试");
  // Codes per client, over all numbers.
  EXPECT_EQ(requestCode(kTeacher).value("state", 0), 200);
  EXPECT_EQ(requestCode(kPrincipal).value("msg", ""), "验证码发送过于频繁，请58分钟后再试");

  // Wrong guesses count over every code of the number: the fifth guess and later are refused,
  // the right code among them, and so is a new code.
  clock().advance(3600);
  ASSERT_EQ(requestCode(kParent).value("state", 0), 200);
  const std::string code = lastCode();
  const std::string wrong = code == "000000" ? "111111" : "000000";
  for (int guess = 1; guess <= 4; ++guess) EXPECT_EQ(reset(kParent, wrong).value("msg", ""), "验证码错误") << guess;
  const std::string locked = "验证码错误次数过多，该手机号暂不能重置密码，请1小时后再试";
  EXPECT_EQ(reset(kParent, code).value("msg", ""), locked);
  EXPECT_EQ(reset(kParent, wrong).value("msg", ""), locked);
  EXPECT_EQ(requestCode(kParent).value("msg", ""), locked);
  EXPECT_EQ(loginReply(kParent, "abcdef", newDevice()).value("state", 0), 400) << "the password is unchanged";

  // Another number is not locked with it; the lock ends.
  ASSERT_EQ(requestCode(kTeacher).value("state", 0), 200);
  EXPECT_EQ(reset(kTeacher, lastCode() == "000000" ? "111111" : "000000").value("msg", ""), "验证码错误");
  clock().advance(3600);
  ASSERT_EQ(requestCode(kParent).value("state", 0), 200);
  EXPECT_EQ(reset(kParent, lastCode()).value("state", 0), 200);
}

TEST_F(AbuseTest, WrongPasswordsSlowDownThenLockTheAccountButNotOthers) {
  restart([](school::SchoolSettings& settings) {
    settings.limits.loginPerAccount = {2, 5, 4, 600};
    settings.limits.loginPerClient = {0, 0, 50, 600};
  });
  EXPECT_EQ(loginMsg(kParent, "000000"), "账号或密码错误");
  EXPECT_EQ(loginMsg(kParent, "000001"), "账号或密码错误");
  // A pause after each further failure, during which not even the right password is tried.
  EXPECT_EQ(loginMsg(kParent, "123456"), "密码错误次数较多，请5秒后再试");
  clock().advance(5);
  EXPECT_EQ(loginMsg(kParent, "000002"), "账号或密码错误");
  clock().advance(5);
  EXPECT_EQ(loginMsg(kParent, "000003"), "账号或密码错误");
  EXPECT_EQ(loginMsg(kParent, "123456"), "密码错误次数过多，账号已锁定，请10分钟后再试");
  clock().advance(300);
  EXPECT_EQ(loginMsg(kParent, "123456"), "密码错误次数过多，账号已锁定，请5分钟后再试");

  // Others on the same client log in as before.
  EXPECT_EQ(loginReply(kTeacher, "123456", newDevice()).value("state", 0), 200);
  clock().advance(300);
  EXPECT_EQ(loginReply(kParent, "123456", newDevice()).value("state", 0), 200);
}

TEST_F(AbuseTest, AClientFailingOnManyAccountsIsLockedAlone) {
  restart([](school::SchoolSettings& settings) {
    settings.limits.loginPerAccount = {0, 0, 100, 600};
    settings.limits.loginPerClient = {0, 0, 6, 600};
  });
  for (int round = 0; round < 2; ++round) {
    for (const char* phone : {kParent, kTeacher, kPrincipal})
      EXPECT_EQ(loginFrom(kAttacker, phone, "000000"), "账号或密码错误");
  }
  EXPECT_EQ(loginFrom(kAttacker, kParent, "123456"), "登录失败次数过多，请10分钟后再试");
  EXPECT_EQ(loginReply(kParent, "123456", newDevice()).value("state", 0), 200) << "another client is not locked";
}

TEST_F(AbuseTest, DeeplyNestedJsonIsRefusedAndTheServiceLivesOn) {
  const std::string token = relayToken(kParent);
  ASSERT_FALSE(token.empty());
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  const std::string deepMessage = R"({"message": {"to": "pmr2", "ext": )" + deep + "}}";
  const auto prefix = settings().relay->prefix;
  const auto login = client().Post(prefix + "/login", deep, "application/json");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 400);
  const auto sent =
      client().Post(prefix + "/messages", {{"Authorization", "Bearer " + token}}, deepMessage, "application/json");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, 400);
  EXPECT_EQ(version().value("state", 0), 200);

  // Nesting as deep as any real message still goes through.
  const std::string nested = std::string(50, '[') + std::string(50, ']');
  const kit::Value message = {{"message",
                               {{"id", "m1"},
                                {"to", "pmr2"},
                                {"chat_type", 0},
                                {"timestamp", 1'500'000'000'000LL},
                                {"body", {{"type", 1}, {"text", "hi"}}},
                                {"ext", {{"nested", kit::Value::parse(nested)}}}}}};
  const auto ordinary =
      client().Post(prefix + "/messages", {{"Authorization", "Bearer " + token}}, message.dump(), "application/json");
  ASSERT_TRUE(ordinary);
  EXPECT_EQ(ordinary->status, 200) << ordinary->body;
}

TEST_F(AbuseTest, SlowClientsTimeOutAndHoldNoWorker) {
  restart([](school::SchoolSettings& settings) {
    settings.limits.apiWorkerThreads = 2;
    settings.limits.gate.connectionsPerClient = 4;
    settings.limits.gate.headerSeconds = 1;
    settings.limits.gate.requestSeconds = 2;
  });
  // More half-sent requests than the API has workers, from several clients.
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
    for (int i = 0; i < 4; ++i) {
      slow.push_back(std::make_unique<RawConnection>(address, port()));
      ASSERT_TRUE(slow.back()->connected());
      const bool headersDone = i % 2 == 1;  // half stop in the headers, half in the body
      slow.back()->send(headersDone ? "POST /Mobilev4/Version HTTP/1.1\r\nContent-Length: 100\r\n\r\napp_type="
                                    : "POST /Mobilev4/Version HTTP/1.1\r\nHost: 127");
    }
  }
  // A client past its share of connections is turned away at once.
  RawConnection oneTooMany(kAttacker, port());
  EXPECT_NE(oneTooMany.readUntilClosed(2s).find("连接过多"), std::string::npos);

  EXPECT_LT(versionLatency(), 1s);
  // Then the slow ones are timed out and closed.
  for (auto& connection : slow) {
    const std::string answer = connection->readUntilClosed(4s);
    EXPECT_NE(answer.find("408"), std::string::npos) << answer;
  }
  RawConnection again(kAttacker, port());
  again.send("POST /Mobilev4/Version HTTP/1.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
  EXPECT_NE(again.readUntilClosed(3s).find("HTTP/1.1 200"), std::string::npos) << "the client's share is free again";
}

TEST_F(AbuseTest, ManyPollsHoldNeitherTheApiNorMoreThanAFewPlaces) {
  restart([](school::SchoolSettings& settings) {
    settings.limits.apiWorkerThreads = 2;
    settings.relay->pollsPerSession = 2;
    settings.relay->pollSeconds = 4;
  });
  const std::string token = relayToken(kParent);
  ASSERT_FALSE(token.empty());
  // Ten polls of one session: the newest two wait, the older ones answer as they are replaced.
  std::vector<std::future<int>> polls;
  const auto started = SteadyClock::now();
  for (int i = 0; i < 10; ++i) {
    polls.push_back(pollAsync(token));
    std::this_thread::sleep_for(20ms);
  }
  // More sessions' polls than the service has threads: the API still answers at once.
  std::vector<std::future<int>> others;
  for (const char* phone : {kTeacher, kPrincipal, kParent}) {
    const std::string other = relayToken(phone);
    ASSERT_FALSE(other.empty());
    for (int i = 0; i < 2; ++i) others.push_back(pollAsync(other));
  }
  std::this_thread::sleep_for(200ms);
  EXPECT_LT(versionLatency(), 1s);

  int answeredEarly = 0;
  for (std::size_t i = 0; i + 2 < polls.size(); ++i) {
    if (polls[i].wait_until(started + 3s) == std::future_status::ready) {
      EXPECT_EQ(polls[i].get(), 200);
      ++answeredEarly;
    }
  }
  EXPECT_EQ(answeredEarly, 8);
  for (auto& poll : others) poll.wait_for(10s);
  for (std::size_t i = polls.size() - 2; i < polls.size(); ++i) EXPECT_EQ(polls[i].get(), 200);
}

TEST_F(AbuseTest, ARelayBearerTokenCountsWhole) {
  const std::string token = relayToken(kParent);
  ASSERT_FALSE(token.empty());
  const struct {
    const char* name;
    std::string headers;
    const char* status;
  } cases[] = {
      {"the token", "Authorization: Bearer " + token + "\r\n", "HTTP/1.1 200"},
      {"junk after a NUL", "Authorization: Bearer " + token + std::string(1, '\0') + "junk\r\n", "HTTP/1.1 401"},
      {"junk after a space", "Authorization: Bearer " + token + " junk\r\n", "HTTP/1.1 401"},
      {"a second header", "Authorization: Bearer " + token + "\r\nAuthorization: Bearer x\r\n", "HTTP/1.1 401"},
  };
  for (const auto& [name, headers, status] : cases) {
    SCOPED_TRACE(name);
    RawConnection connection(kAttacker, port());
    ASSERT_TRUE(connection.send("GET " + settings().relay->prefix + "/groups HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                headers + "\r\n"));
    const std::string answer = connection.readAnswer(5s);
    EXPECT_TRUE(answer.starts_with(status)) << answer;
  }
}

TEST_F(AbuseTest, DataFilesAreTheOwnersAloneWhateverTheUmask) {
  const mode_t previous = ::umask(022);
  // A first start over a folder that does not exist yet, as the service's first run does.
  const auto folder = dataFolder() / "fresh";
  school::SchoolService::Options options;
  options.settings = settings();
  options.dataFolder = folder;
  options.clock = std::make_shared<kit::ManualClock>(1'700'000'000.0);
  options.log = [](const std::string&) {};
  auto created = school::SchoolService::create(std::move(options));
  ASSERT_TRUE(created) << created.error().description;
  auto service = std::move(created).value();
  ASSERT_TRUE(service->start(0).has_value());
  service->waitForDemoMedia();  // the pictures, thumbnails' folders and the encoded clips
  service.reset();
  ::umask(previous);

  const auto modeOf = [](const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
  };
  using std::filesystem::perms;
  EXPECT_EQ(modeOf(folder), perms::owner_all);
  for (const char* name : {"school.sqlite", "relay.sqlite"}) {
    ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
  }
  int files = 0;
  int folders = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    (entry.is_directory() ? folders : files) += 1;
    EXPECT_EQ(modeOf(entry.path()) & (perms::group_all | perms::others_all), perms::none) << entry.path();
  }
  EXPECT_GT(files, 2);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "media")) << "the media folders were checked";
  EXPECT_GT(folders, 2);
}

TEST_F(AbuseTest, CrashReportsAreCappedInSizeAndPerDeviceAndDay) {
  restart([](school::SchoolSettings& settings) {
    settings.limits.clientReportLimitBytes = 1024;
    settings.limits.clientReportsPerDevicePerDay = 3;
  });
  const std::string device = newDevice();
  const auto report = [&](std::size_t size) {
    return postSigned("/Mobilev4/ClientInfo",
                      {{"phone_device_no", device}, {"exception_message", std::string(size, 'x')}}, "", device);
  };
  const auto large = report(2048);
  EXPECT_EQ(large.value("state", 0), 413);
  EXPECT_EQ(large.value("msg", ""), "崩溃报告过大");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(report(100).value("state", 0), 200) << i;
  EXPECT_EQ(report(100).value("msg", ""), "今日提交的崩溃报告已达上限");
  clock().advance(24 * 3600);
  EXPECT_EQ(report(100).value("state", 0), 200);
}

TEST_F(AbuseTest, LargePicturesAreDecodedScaledDownOrRefused) {
  // 800 x 600 pixels do not fit; a JPEG decodes at half size, which still covers the thumbnail.
  restart([](school::SchoolSettings& settings) { settings.limits.imageDecodeBudgetBytes = 4 * 130'000; });
  const auto thumbnail = client().Get(settings().imagePrefix + "seed/photo/p1.jpg@200h_200w_1e_2o");
  ASSERT_TRUE(thumbnail);
  ASSERT_EQ(thumbnail->status, 200);
  const auto image = kit::Image::fromData(kit::Data(thumbnail->body.begin(), thumbnail->body.end()));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 267);
  EXPECT_EQ(image->pixelHeight(), 200);

  // A PNG cannot be decoded scaled down: one over the budget is refused with a message.
  const auto png = kit::Image::filled(kit::Color::grayColor(), {800, 600})->pngData();
  const auto key = std::filesystem::path("test") / "large.png";
  std::filesystem::create_directories(dataFolder() / "media" / "test");
  ASSERT_TRUE(kit::writeFileAtomically(dataFolder() / "media" / key,
                                       std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))
                  .ok());
  const auto refused = client().Get(settings().imagePrefix + "test/large.png@200h_200w_1e_2o");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 413);
  EXPECT_EQ(kit::Value::parse(refused->body, nullptr, false).value("msg", ""), "图片尺寸过大，无法生成缩略图");
  EXPECT_EQ(client().Get(settings().imagePrefix + "test/large.png")->status, 200) << "the original is still served";
}

TEST_F(AbuseTest, UnderEveryAbuseAtOnceVersionAnswersBeforeAnyAbuserLetsGo) {
  // What the abusers hold, they hold for ten seconds: a version check that waited on any of them
  // would take that long (and fail at its own five-second read time-out), while one that waited
  // only for a loaded machine's processor stays well within the bound.
  constexpr int kHeldSeconds = 10;
  constexpr auto kPromptAnswer = 3s;
  restart([](school::SchoolSettings& settings) {
    settings.limits.apiWorkerThreads = 4;
    settings.limits.gate.connectionsPerClient = 32;  // the polls and the version checks share 127.0.0.1
    settings.limits.gate.headerSeconds = kHeldSeconds;
    settings.relay->pollSeconds = kHeldSeconds;
    settings.limits.loginPerAccount = {2, 1, 1000, 600};
  });
  const std::string token = relayToken(kTeacher);
  ASSERT_FALSE(token.empty());
  std::atomic<bool> stop{false};
  std::vector<std::thread> abusers;
  // Slow clients at their share, again and again.
  abusers.emplace_back([&] {
    while (!stop) {
      std::vector<std::unique_ptr<RawConnection>> slow;
      for (int i = 0; i < 33; ++i) {
        slow.push_back(std::make_unique<RawConnection>(kAttacker, port()));
        slow.back()->send("POST /Mobilev4/Version HTTP/1.1\r\n");
      }
      for (int i = 0; i < 10 && !stop; ++i) std::this_thread::sleep_for(50ms);
    }
  });
  // Polls by the dozen.
  abusers.emplace_back([&] {
    std::vector<std::future<int>> polls;
    for (int i = 0; i < 12 && !stop; ++i) polls.push_back(pollAsync(token));
    for (auto& poll : polls) poll.wait_for(10s);
  });
  // Deep bodies, wrong passwords, crash reports.
  abusers.emplace_back([&] {
    const std::string deep = std::string(100'000, '{');
    httplib::Client abuser("127.0.0.1", port());
    for (int i = 0; i < 200 && !stop; ++i) {
      abuser.Post(settings().relay->prefix + "/login", deep, "application/json");
      const auto body = formBody(signer().signSelf({{"account", kParent},
                                                    {"deviceNo", "d"},
                                                    {"password", signer().passwordHash(kParent, "000000")},
                                                    {"type", "0"},
                                                    {"system_version", "1"}}));
      abuser.Post("/Mobilev4/Login/login", body, "application/x-www-form-urlencoded");
    }
  });

  std::this_thread::sleep_for(300ms);
  SteadyClock::duration slowest{};
  for (int i = 0; i < 10; ++i) {
    slowest = std::max(slowest, versionLatency());
    std::this_thread::sleep_for(100ms);
  }
  stop = true;
  for (auto& abuser : abusers) abuser.join();
  EXPECT_LT(slowest, kPromptAnswer);
}

}  // namespace
