/*
 * Runs test requests through the client's own request stack against a shared service, so replies
 * are checked as the client receives them. post starts a request, then runs the loop until the
 * callback fills a shared Answer. SetUp installs the service's settings document for each test,
 * and TearDown waits until no request is running. logIn stores the signed-in user and its login
 * info, so later posts are made as that user.
 */
#include "tests/server/client/ClientFixture.h"

#include <memory>

#include "core/api/SelfSignedParams.h"
#include "core/helpers/FuncPublic.h"
#include "core/http/TrellHTTPRequest.h"
#include "core/records/UserData.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/TimeZone.h"

namespace client_test {

Answer Answer::of(const TrellHTTPResult& result) {
  return {true, replyBody(result), replyResponse(result),
          result ? std::nullopt : std::optional<kit::Error>(result.error().error)};
}

int Answer::state() const {
  const auto found = reply.is_object() ? reply.find("state") : reply.end();
  // A reply that is not an object, or whose state is missing or not an integer, gives 0.
  return found != reply.end() && found->is_number_integer() ? found->get<int>() : 0;
}

void ClientTest::SetUpTestSuite() {
  // The service dates its demo data when it is made: in the time zone the tests then run in, so
  // that its "today" is theirs.
  kit::TimeZone::setDefaultId("Asia/Shanghai");
  // Before any request, so the service outlives kit/net's network thread (see ClientService).
  service();
}

void ClientTest::SetUp() {
  CoreTest::SetUp();
  settings_ = service().settingsDocument();
  installSettings(settings_);
}

void ClientTest::TearDown() {
  runUntil([] { return TrellHTTPRequest::runningRequestCount() == 0; });
  CoreTest::TearDown();
}

void ClientTest::changeSetting(const std::string& name, const std::string& value) {
  // The whole document is installed again, so earlier changes made in the same test stay in force.
  settings_[name] = value;
  installSettings(settings_);
}

Answer ClientTest::post(const kit::Value& path, const kit::Value& params) {
  // The Answer is shared so that the callback still has somewhere to write if it fires after post
  // has returned on a timeout.
  auto answer = std::make_shared<Answer>();
  PmrRequest::postUrl(path, params, nullptr, [answer](const TrellHTTPResult& result) { *answer = Answer::of(result); });
  EXPECT_TRUE(runUntil([&] { return answer->arrived; })) << "no answer to " << path;
  return *answer;
}

Answer ClientTest::postLogin(const std::string& phone, const std::string& password) {
  return post("/Login/login", SelfSignedParams::login(phone, FuncPublic::pwdMD5(phone, password),
                                                      FuncPublic::GetkeychainUUID(), kit::Device::systemVersion()));
}

kit::Value ClientTest::logIn(const std::string& phone, const std::string& password) {
  const Answer answer = postLogin(phone, password);
  EXPECT_EQ(answer.state(), 200) << answer.reply.dump();
  const kit::Value data = answer.reply.value("data", kit::Value::object());
  UserData::setUserData(data, 1);
  FuncPublic::SaveDefaultInfo({{"name", phone}, {"pwd", FuncPublic::pwdMD5(phone, password)}}, "loginInfo");
  return data;
}

Answer ClientTest::postSessionRequest() { return post(apiBaseUrl() + "/EaseMob/Index/info", {{"username", "pmr2"}}); }

std::string ClientTest::apiBaseUrl() const { return settings_.at("api_base_url").get<std::string>(); }

}  // namespace client_test
