/*
 * Sets up a school service for the benchmarks in a fresh temporary folder, with settings read from
 * the resources folder and raised for loopback load, and seeds extra logins straight into its
 * database before it starts listening. The remaining methods build the signed form bodies and
 * relay targets the benchmarks send: relayToken logs in through the service and then through its
 * relay, and relayPollTarget uses that token to ask a poll answered at once, learning where the
 * mailbox ends.
 */
#include "bench/server/LoadedSchool.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Uuid.h"
#include "kit/foundation/Value.h"
#include "server/SchoolSubsystems.h"
#include "server/access/Crypto.h"
#include "server/access/RequestSigner.h"
#include "server/account/SessionBook.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolStore.h"

namespace bench {
namespace {

constexpr const char* kPhone = "13800000001";
constexpr const char* kPassword = "123456";
constexpr const char* kLookedUpName = "pmr2";

school::SchoolSettings repositorySettings() {
  // Unset, the relative path resources is used, resolved against the working directory.
  const char* resources = std::getenv("POMARU_RESOURCES");
  auto settings = school::SchoolSettings::fromFile(std::string(resources ? resources : "resources") + "/config.json");
  if (!settings) throw std::runtime_error(settings.error().description);
  // Every benchmark client comes from 127.0.0.1, where phones would come from addresses of their own.
  settings->limits.gate.connectionsPerClient = 2000;
  // The held-poll cases hold up to ten thousand polls of one login for the whole of their rounds.
  if (settings->relay) {
    // Raised only when a relay is configured; without one every relay method below answers an
    // empty string.
    settings->relay->pollsPerSession = 10000;
    settings->relay->pollSeconds = 120;
  }
  return *settings;
}

using OrderedFields = std::vector<std::pair<std::string, std::string>>;

// In the given order: a self-signed body is signed over its fields in order.
std::string formBody(const OrderedFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body.append(httplib::detail::encode_query_param(name))
        .append("=")
        .append(httplib::detail::encode_query_param(value));
  }
  return body;
}

}  // namespace

// A fresh UUID in the folder name keeps each instance on a database of its own.
LoadedSchool::LoadedSchool(int storedSessions)
    : folder_(std::filesystem::temp_directory_path() / ("pomaru-school-load-" + kit::Uuid().uuidString())),
      settings_(repositorySettings()) {
  school::SchoolService::Options options;
  options.settings = settings_;
  options.dataFolder = folder_;
  options.log = [](const std::string&) {};  // lines are still made; only the writing is left out
  auto created = school::SchoolService::create(std::move(options));
  if (!created) throw std::runtime_error(created.error().description);
  service_ = std::move(created).value();
  // Reads the demo account from the database under folder_, so it runs after create, and before
  // start, so no request arrives before the logins are stored.
  storeSessions(storedSessions);
  // The demo videos are drawn in the background: measured beside them, the service would share
  // the processors with a video encoder.
  service_->waitForDemoMedia();
  const auto port = service_->start(0);
  if (!port) throw std::runtime_error("the school service did not start");
  port_ = *port;
}

LoadedSchool::~LoadedSchool() {
  // The service is released before its folder is removed; removal errors are ignored.
  service_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

// Writes the logins through a connection of its own, as earlier logins would have left them.
void LoadedSchool::storeSessions(int count) {
  auto opened = school::SchoolDatabase::open(folder_ / "school.sqlite", school::schoolSchema());
  if (!opened) throw std::runtime_error(opened.error().description);
  school::SchoolStore store(**opened);
  const auto account = store.accountByPhone(kPhone);
  if (!account) throw std::runtime_error("the demo data has no account " + std::string(kPhone));
  const double now = kit::SystemClock().now();
  for (int i = 0; i < count; ++i) {
    // Each extra login has a hash of fresh random hex as its token, the benchmark's account, a
    // device named other-device, and an expiry one token lifetime from now.
    const school::Session other{school::sha256Hex(school::randomHex(16)), account->id, "other-device", now,
                                now + settings_.tokenLifetimeSeconds,     false};
    if (!store.addSession(other)) throw std::runtime_error("cannot store a login");
  }
  device_ = kit::Uuid().uuidString();
  // The benchmark's own login: its token and the fresh device id are what signedLookupBody signs
  // with.
  const auto token = school::SessionBook(store, settings_.tokenLifetimeSeconds).open(account->id, device_, now);
  if (!token) throw std::runtime_error("cannot store the benchmark's login");
  token_ = *token;
}

std::string LoadedSchool::relayToken() const {
  if (!settings_.relay) return "";
  const school::RequestSigner signer(settings_.requestSalt, settings_.accountSalt, settings_.passwordSalt);
  httplib::Client client("127.0.0.1", port_);
  OrderedFields fields{{"account", kPhone},
                       {"deviceNo", kit::Uuid().uuidString()},
                       {"password", signer.passwordHash(kPhone, kPassword)},
                       {"type", "0"},
                       {"system_version", "17.2"}};
  // Signed over the five fields in the order listed, then appended last, which is why formBody
  // keeps the given order.
  fields.emplace_back("sign", signer.selfSign(fields));
  const auto login = client.Post("/Mobilev4/Login/login", formBody(fields), "application/x-www-form-urlencoded");
  if (!login || login->status != 200) return "";
  // A missing data field leaves an empty object, so the relay login below goes out with empty
  // username and password.
  const kit::Value user = kit::Value::parse(login->body, nullptr, false).value("data", kit::Value::object());
  const kit::Value relayLogin = {{"app_key", settings_.relay->appKey},
                                 {"username", user.value("easemob_username", "")},
                                 {"password", user.value("easemob_password", "")}};
  const auto relay = client.Post(settings_.relay->prefix + "/login", relayLogin.dump(), "application/json");
  if (!relay || relay->status != 200) return "";
  // Any failed step, or a reply without token, answers an empty string.
  return kit::Value::parse(relay->body, nullptr, false).value("token", "");
}

std::string LoadedSchool::relayPollTarget(const std::string& relayToken) const {
  if (!settings_.relay) return "";
  // A poll from past the mailbox's end learns where it ends at once; one from the end is held.
  httplib::Client client("127.0.0.1", port_);
  // Asks from past the end so the answer comes at once and names the mailbox's latest position;
  // polling after that position is what the service holds.
  const auto result = client.Get(relayAnsweredPollTarget(), {{"Authorization", "Bearer " + relayToken}});
  if (!result || result->status != 200) return "";
  // A missing latest field gives 0, making the target end in after=0.
  const auto latest = kit::Value::parse(result->body, nullptr, false).value("latest", std::int64_t{0});
  return relayPollPath() + std::to_string(latest);
}

std::string LoadedSchool::relayAnsweredPollTarget() const {
  return settings_.relay ? relayPollPath() + "999999999" : "";
}

std::string LoadedSchool::relayGroupsTarget() const {
  return settings_.relay ? settings_.relay->prefix + "/groups" : "";
}

// Reads settings_.relay unchecked, so callers test it first, as both callers here do.
std::string LoadedSchool::relayPollPath() const { return settings_.relay->prefix + "/messages?after="; }

std::string LoadedSchool::versionBody() const {
  const school::RequestSigner signer(settings_.requestSalt, settings_.accountSalt, settings_.passwordSalt);
  // The version check has no login, so it is self-signed over its one field.
  return formBody({{"app_type", "ios"}, {"sign", signer.selfSign({{"app_type", "ios"}})}});
}

std::string LoadedSchool::signedLookupBody() const {
  const school::RequestSigner signer(settings_.requestSalt, settings_.accountSalt, settings_.passwordSalt);
  school::FormFields fields{{"username", kLookedUpName}};
  // Signed over username alone with the login's token and device; the token is added after
  // signing, so it is not among the signed fields, and the body follows FormFields' own iteration
  // order.
  fields["sign"] = signer.ordinarySign(fields, token_, device_);
  fields["token"] = token_;
  return formBody(OrderedFields(fields.begin(), fields.end()));
}

}  // namespace bench
