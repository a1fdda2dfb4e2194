/*
 * Gives each test its own copy of a data folder that is seeded once per suite. It then starts a
 * SchoolService over that copy, with a manual clock and with log and SMS output captured, plus an
 * HTTP client on the service's port. Requests are built as URL-encoded form bodies and signed by
 * TestSigner with the salts from the repository's config, and the JSON replies are parsed. The
 * service's callbacks append to the log and SMS lists under captureMutex_, and readers get copies
 * of them.
 */
#include "tests/server/ServiceFixture.h"

#include <cstdlib>
#include <random>

#include "kit/foundation/Uuid.h"

namespace {

std::filesystem::path freshFolder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / (name + "-" + kit::Uuid().uuidString());
  std::filesystem::create_directories(folder);
  return folder;
}

school::SchoolSettings repositorySettings() {
  const char* resources = std::getenv("POMARU_RESOURCES");
  // POMARU_RESOURCES overrides the resources folder. When it is unset, a relative "resources" is
  // used, so the result depends on the working directory. A config that fails to load throws with
  // its description.
  auto settings = school::SchoolSettings::fromFile(std::string(resources ? resources : "resources") + "/config.json");
  if (!settings) throw std::runtime_error(settings.error().description);
  return *settings;
}

}  // namespace

std::unique_ptr<SeededTemplate> ServiceFixture::seededTemplate_;

void ServiceFixture::SetUpTestSuite() {
  // Seeding draws every demo picture: do it once and give each test a copy.
  seededTemplate_ = std::make_unique<SeededTemplate>("service-fixture", [](const std::filesystem::path& folder) {
    school::SchoolService::Options options;
    options.settings = repositorySettings();
    options.dataFolder = folder;
    options.log = [](const std::string&) {};
    const auto created = school::SchoolService::create(std::move(options));
    if (!created) return created.error().description;
    created.value()->waitForDemoMedia();
    return std::string();
  });
}

void ServiceFixture::TearDownTestSuite() { seededTemplate_.reset(); }

void ServiceFixture::SetUp() {
  // A template that failed to build is null, and this fails each test here instead of
  // dereferencing it.
  ASSERT_TRUE(seededTemplate_) << "the demo data could not be seeded";
  dataFolder_ = freshFolder("pomaru-school-test");
  seededTemplate_->copyTo(dataFolder_);
  settings_ = repositorySettings();
  signer_ = std::make_unique<TestSigner>(settings_.requestSalt, settings_.accountSalt, settings_.passwordSalt);
  // The clock starts at the same fixed second in every run, so results that depend on time repeat.
  clock_ = std::make_shared<kit::ManualClock>(1'700'000'000.0);
  start();
}

void ServiceFixture::TearDown() {
  // The client and the service are released before the data folder is removed. Errors in removing
  // it are ignored.
  client_.reset();
  service_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder_, ignored);
}

void ServiceFixture::start() {
  school::SchoolService::Options options;
  options.settings = settings_;
  options.dataFolder = dataFolder_;
  options.clock = clock_;
  options.log = [this](const std::string& line) {
    std::lock_guard lock(captureMutex_);
    logLines_.push_back(line);
  };
  options.sms = [this](const std::string& tel, const std::string& message) {
    std::lock_guard lock(captureMutex_);
    sms_.emplace_back(tel, message);
  };
  auto created = school::SchoolService::create(std::move(options));
  ASSERT_TRUE(created) << created.error();
  service_ = std::move(created).value();
  // The service is started with port 0, and the port it reports having bound is the one the client
  // uses.
  const auto bound = service_->start(0);
  ASSERT_TRUE(bound.has_value());
  port_ = *bound;
  client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
  // The client waits up to 20 seconds for a reply.
  client_->set_read_timeout(20, 0);
}

void ServiceFixture::restart(const std::function<void(school::SchoolSettings&)>& adjust) {
  // adjust edits settings_ in place, so its changes carry on into later restarts. The data folder
  // stays the same.
  client_.reset();
  service_.reset();
  adjust(settings_);
  start();
}

// Fields are joined with '&' in the order given, and names are sent as they are. In values, every
// byte other than a letter, a digit, '-', '_' or '.' becomes '%' plus two upper-case hex digits.
// For example, "a b" becomes "a%20b".
std::string ServiceFixture::formBody(const OrderedFields& fields) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += name + '=';
    for (const unsigned char c : value) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
        body += static_cast<char>(c);
      } else {
        body += '%';
        // The high four bits come first: a space, 0x20, gives '2' then '0'.
        body += hex[c >> 4];
        body += hex[c & 15];
      }
    }
  }
  return body;
}

kit::Value ServiceFixture::postForm(const std::string& path, const std::string& body, const httplib::Params& query) {
  const std::string target = query.empty() ? path : path + "?" + httplib::detail::params_to_query_str(query);
  const auto result = client_->Post(target, body, "application/x-www-form-urlencoded");
  // When no reply comes at all, a default Value is answered and no status is checked.
  if (!result) return kit::Value();
  EXPECT_EQ(result->status, 200) << path;
  return kit::Value::parse(result->body, nullptr, false);
}

kit::Value ServiceFixture::postSelfSigned(const std::string& path, const OrderedFields& fields) {
  return postForm(path, formBody(signer_->signSelf(fields)));
}

kit::Value ServiceFixture::postSigned(const std::string& path, Fields fields, const std::string& token,
                                      const std::string& device, const httplib::Params& query) {
  const auto signedFields = signer_->signOrdinary(std::move(fields), token, device);
  // The body goes out in the map's key order. The signature does not depend on that order, because
  // signOrdinary sorts the keys itself.
  return postForm(path, formBody(OrderedFields(signedFields.begin(), signedFields.end())), query);
}

kit::Value ServiceFixture::loginReply(const std::string& phone, const std::string& password,
                                      const std::string& device) {
  return postSelfSigned("/Mobilev4/Login/login", {{"account", phone},
                                                  {"deviceNo", device},
                                                  {"password", signer_->passwordHash(phone, password)},
                                                  {"type", "0"},
                                                  {"system_version", "17.2"}});
}

ServiceFixture::Login ServiceFixture::login(const std::string& phone, const std::string& password) {
  // Each login gets a fresh UUID as its device.
  Login login{"", newDevice(), kit::Value()};
  const kit::Value reply = loginReply(phone, password, login.device);
  EXPECT_EQ(reply.value("state", 0), 200) << reply.dump();
  // A reply with no data leaves the user as an empty object and the token empty. Only the EXPECT
  // above reports the failure.
  login.user = reply.value("data", kit::Value::object());
  login.token = login.user.value("token", std::string());
  return login;
}

std::string ServiceFixture::relayToken(const std::string& phone) {
  const auto user = login(phone).user;
  const kit::Value body = {{"app_key", settings().relay->appKey},
                           {"username", user.value("easemob_username", "")},
                           {"password", user.value("easemob_password", "")}};
  const auto result = client().Post(settings().relay->prefix + "/login", body.dump(), "application/json");
  // No reply, or any status other than 200, gives an empty token.
  if (!result || result->status != 200) return "";
  return kit::Value::parse(result->body).value("token", "");
}

std::string ServiceFixture::newDevice() { return kit::Uuid().uuidString(); }

// The list is copied under the lock, so a test can read it while service threads keep adding to
// it.
std::vector<std::string> ServiceFixture::logLines() const {
  std::lock_guard lock(captureMutex_);
  return logLines_;
}

std::vector<std::pair<std::string, std::string>> ServiceFixture::smsMessages() const {
  std::lock_guard lock(captureMutex_);
  return sms_;
}
