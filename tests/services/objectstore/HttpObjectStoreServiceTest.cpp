/*
 * Tests HttpObjectStore against the real school service running on loopback. Stored bytes must be
 * served back by the image host. Refusals must carry their reasons and not be retried. Names that
 * would escape the bucket must fail before any request goes out. Synchronous puts must end even
 * when run on every worker at once, and a synchronous put on the main thread must abort. All tests
 * share one ObjectStoreService, whose configuration() issues a signed credential for a login
 * stored at start-up. Its log counts the PUTs that reached the service.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Digest.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Uuid.h"
#include "server/SchoolService.h"
#include "server/SchoolSubsystems.h"
#include "server/access/ServiceKey.h"
#include "server/media/UploadCredentials.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolStore.h"
#include "services/ObjectStoreError.h"
#include "services/objectstore/HttpObjectStore.h"
#include "tests/services/objectstore/HttpObjectStoreFixture.h"
#include "tests/support/TempFolder.h"

namespace services::test {
namespace {

// The school service, the object store's peer, on a free loopback port over a fresh data folder,
// with the repository's settings.
//
// One for the program, made on first use, before any request: kit/net's network thread keeps
// connections alive, and a service stopped while one idles waits out its keep-alive time-out.
// Made first, it is destroyed after the network thread (statics end in reverse order), which
// closes the connections first.
class ObjectStoreService {
 public:
  static ObjectStoreService& shared() {
    // A function-local static is built once, on first call. If the constructor throws, the next
    // call tries again.
    static ObjectStoreService service;
    return service;
  }

  ObjectStoreService() {
    // Settings come from the folder named by this environment variable, else from "resources".
    const char* resources = std::getenv("POMARU_RESOURCES");
    auto settings = school::SchoolSettings::fromFile(std::string(resources ? resources : "resources") + "/config.json");
    if (!settings) throw std::runtime_error(settings.error().description);
    settings_ = *settings;

    school::SchoolService::Options options;
    options.settings = settings_;
    options.dataFolder = folder_.path();
    options.clock = clock_;
    // The service logs from its own threads, so the lines are collected under mutex_.
    options.log = [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      log_.push_back(line);
    };
    auto created = school::SchoolService::create(std::move(options));
    if (!created) throw std::runtime_error(created.error().description);
    service_ = std::move(created).value();
    // The port the service reports after starting is kept for building URLs.
    port_ = service_->start(0).value();
    // A login of the demo account, stored as signing in stores it: an upload right lasts as long.
    const double now = clock_->now();
    // Stored straight into the service's database, so credentials issued for this login are
    // checked against a session the service knows.
    login_ = school::Session{.tokenHash = kit::sha256Hex("a login of the demo account"),
                             .accountId = kAccount,
                             .deviceNo = "a test device",
                             .issuedAt = now,
                             .expiresAt = now + 86'400,
                             .ended = false};
    const auto database =
        school::SchoolDatabase::open(folder_.path() / "school.sqlite", school::schoolSchema()).value();
    if (!school::SchoolStore(*database).addSession(login_)) throw std::runtime_error("cannot store a login");
  }

  // The service's log callback uses mutex_ and log_, so the service is stopped before anything
  // else is torn down.
  ~ObjectStoreService() { service_.reset(); }

  // Signed with a credential of the demo account's login, as the service would hand it out.
  ObjectStoreConfiguration configuration() const {
    // Each call derives the upload key from the service's own key in its data folder and issues a
    // fresh credential at the shared clock's current time.
    const auto key = school::ServiceKey::openIn(folder_.path()).value();
    const auto credential =
        school::UploadCredentials(key.derived(school::UploadCredentials::kKeyPurpose)).issue(login_, clock_->now());
    ObjectStoreConfiguration configuration;
    configuration.endpoint = "http://127.0.0.1:" + std::to_string(port_) + settings_.objectStorePrefix;
    configuration.accessKeyId = credential.accessKeyId;
    configuration.accessKeySecret = credential.accessKeySecret;
    return configuration;
  }

  static constexpr school::RecordId kAccount = 1;

  // What the image host answers for the key.
  httplib::Result get(const std::string& key) const {
    // A new client per call, aimed at the image host's prefix.
    httplib::Client client("127.0.0.1", port_);
    return client.Get(settings_.imagePrefix + key);
  }

  std::size_t putsLogged() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    // rfind at position 0 tests only the prefix, so a line counts when it starts with "PUT ".
    // Tests compare counts from before and after a put.
    for (const auto& line : log_) count += line.rfind("PUT ", 0) == 0;
    return count;
  }

  const std::string& bucket() const { return settings_.bucket; }
  const std::shared_ptr<kit::ManualClock>& clock() const { return clock_; }

 private:
  test_support::TempFolder folder_{"oss-test"};
  school::SchoolSettings settings_;
  // Stores built with this clock sign at the time the service itself reads, so requests are not
  // refused as skewed.
  std::shared_ptr<kit::ManualClock> clock_ = std::make_shared<kit::ManualClock>(1'700'000'000.0);
  // Mutable so the const putsLogged can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> log_;
  std::unique_ptr<school::SchoolService> service_;
  int port_ = 0;
  school::Session login_;
};

// A key no other test uses, named as the application names the account's uploads.
std::string freshKey() {
  // The service is shared by every test, so a UUID keeps each key unused and a fresh key is known
  // to be absent beforehand.
  return "kid/2023-11-14/1700000000-" + std::to_string(ObjectStoreService::kAccount) + "-" + kit::Uuid().uuidString() +
         "i0.jpg";
}

kit::Data photoBytes(std::size_t size) {
  kit::Data bytes(size);
  // A byte pattern that depends on the position: 7, 138, 13 for positions 0, 1, 2. Because 131 is
  // odd, the pattern repeats only every 256 bytes.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131 + 7) % 256);
  return bytes;
}

class HttpObjectStoreServiceTest : public ::testing::TestWithParam<PutForm> {
 protected:
  // Builds the shared service before any request, so it comes before the network thread, as the
  // class comment requires.
  static void SetUpTestSuite() { service(); }
  void TearDown() override { kit::RunLoop::main().reset(); }

  static ObjectStoreService& service() { return ObjectStoreService::shared(); }
  kit::Result<void> put(ObjectStore& store, const std::string& bucket, const std::string& key, const kit::Data& bytes) {
    return putRunningMainLoop(store, GetParam(), bucket, key, bytes);
  }
};

TEST_P(HttpObjectStoreServiceTest, TheImageHostServesWhatWasPut) {
  HttpObjectStore store(service().configuration(), service().clock());
  // Sizes 0, 1 and 300 KiB, each under a new key; the image host must return the exact bytes.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{300 * 1024}}) {
    SCOPED_TRACE(size);
    const std::string key = freshKey();
    const kit::Data bytes = photoBytes(size);
    ASSERT_TRUE(put(store, service().bucket(), key, bytes).ok());
    const auto served = service().get(key);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(kit::Data(served->body.begin(), served->body.end()), bytes);
  }
}

TEST_P(HttpObjectStoreServiceTest, RefusalsSayWhyAndAreNotRetried) {
  struct Case {
    const char* name;
    void (*change)(ObjectStoreConfiguration&);
    std::string bucket;
    // Seconds added to the service's clock for this case's store; 20 * 60 puts the store 1200
    // seconds ahead.
    double clockOffset;
    const char* reason;
  };
  const std::string bucket = service().bucket();
  const Case cases[] = {
      {"wrong secret", [](ObjectStoreConfiguration& c) { c.accessKeySecret += "x"; }, bucket, 0,
       "HTTP 403 SignatureDoesNotMatch (the signature does not match)"},
      {"unknown key id", [](ObjectStoreConfiguration& c) { c.accessKeyId = "SOMEONEELSESKEY1"; }, bucket, 0,
       "HTTP 403 InvalidAccessKeyId"},
      {"clock far off", [](ObjectStoreConfiguration&) {}, bucket, 20 * 60, "HTTP 403 RequestTimeTooSkewed"},
      {"other bucket", [](ObjectStoreConfiguration&) {}, "someone-elses", 0, "HTTP 404 NoSuchBucket"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto configuration = service().configuration();
    c.change(configuration);
    // Only the store's clock is moved; the service still checks against its own clock.
    auto clock = std::make_shared<kit::ManualClock>(service().clock()->now() + c.clockOffset);
    HttpObjectStore store(configuration, clock);
    const std::string key = freshKey();
    const std::size_t putsBefore = service().putsLogged();

    const auto stored = put(store, c.bucket, key, photoBytes(64));
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.error().domain, kObjectStoreErrorDomain);
    EXPECT_EQ(stored.error().code, static_cast<int>(ObjectStoreErrorCode::storageFailed));
    // A substring search, because the full description wraps the reason in more text.
    EXPECT_NE(stored.error().description.find(c.reason), std::string::npos) << stored.error().description;
    // Exactly one PUT reached the service, so a refusal is not retried.
    EXPECT_EQ(service().putsLogged(), putsBefore + 1);
    // A refused put leaves nothing under the key.
    EXPECT_EQ(service().get(key)->status, 404);
  }
}

TEST_P(HttpObjectStoreServiceTest, NamesThatCouldLeaveTheBucketNeverGoOut) {
  HttpObjectStore store(service().configuration(), service().clock());
  const std::size_t putsBefore = service().putsLogged();
  const auto codeOf = [&](const std::string& bucket, const std::string& key) {
    const auto stored = put(store, bucket, key, photoBytes(8));
    // Zero stands for a stored object, so a success shows up as a mismatch against either error
    // code.
    return stored.ok() ? 0 : stored.error().code;
  };
  EXPECT_EQ(codeOf(service().bucket(), "grow-up/../../outside.jpg"),
            static_cast<int>(ObjectStoreErrorCode::invalidObjectKey));
  EXPECT_EQ(codeOf("pomaru-img/..", "kid/a.jpg"), static_cast<int>(ObjectStoreErrorCode::invalidBucketName));
  // The PUT count is unchanged, so both names were refused before any request went out.
  EXPECT_EQ(service().putsLogged(), putsBefore);
}

INSTANTIATE_TEST_SUITE_P(BothForms, HttpObjectStoreServiceTest,
                         ::testing::Values(PutForm::synchronous, PutForm::asynchronous),
                         [](const auto& info) { return putFormName(info.param); });

// A synchronous put waits on its caller's thread only: puts on every worker at once still end.
TEST(HttpObjectStoreWorkersTest, SynchronousPutsOnEveryWorkerAtOnceAllEnd) {
  constexpr int kPuts = 8;  // more than the worker pool has threads
  struct Shared {
    HttpObjectStore store{ObjectStoreService::shared().configuration(), ObjectStoreService::shared().clock()};
    std::atomic<int> stored = 0;
    std::atomic<int> ended = 0;
  };
  // Each block holds the shared_ptr, so the store and counters live until the last put ends, even
  // if the test has already returned.
  const auto shared = std::make_shared<Shared>();
  for (int i = 0; i < kPuts; ++i) {
    kit::DispatchQueue::global()->async([shared] {
      if (shared->store.putObject(ObjectStoreService::shared().bucket(), freshKey(), photoBytes(1024)).ok())
        ++shared->stored;
      ++shared->ended;
    });
  }
  // The main thread keeps running the loop, which the puts on the workers wait on, for up to 30
  // seconds.
  EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return shared->ended == kPuts; }, 30));
  EXPECT_EQ(shared->stored, kPuts);
  // No fixture resets the loop for this test, so it does so itself.
  kit::RunLoop::main().reset();
}

TEST(HttpObjectStoreDeathTest, ASynchronousPutOnTheMainThreadIsAProgrammingError) {
  // The threadsafe style re-runs the test program for the death check, which suits a process that
  // already has other threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  HttpObjectStore store({"http://127.0.0.1:9/oss", {}, "LOCALACCESSKEY01", "secret"});
  // A synchronous put on the main thread would block the main loop that its own exchanges need, so
  // it is expected to abort with a message naming the main run loop.
  EXPECT_DEATH(store.putObject("pomaru-img", "kid/a.jpg", photoBytes(8)), "main run loop");
}

}  // namespace
}  // namespace services::test
