/*
 * Tests the folder-backed object store through a fixture whose put helper calls either the
 * blocking or the callback form of putObject, so each test runs once per form and both forms must
 * give the same outcome. A stored object is checked by reading the file at root/bucket/key. A
 * refused bucket or key must fail with the object-store domain, the matching code and a non-empty
 * description, and must create nothing under the root. A root that is a regular file must fail
 * with storageFailed and leave that file as it was.
 */
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/foundation/Files.h"
#include "services/ObjectStoreError.h"
#include "services/objectstore/FolderObjectStore.h"
#include "tests/support/TempFolder.h"

namespace services {
namespace {

// Chooses which putObject overload the put helper calls; the suite is instantiated once for each
// value.
enum class PutForm { synchronous, asynchronous };

// Each case runs through both forms of put, which must agree.
class FolderObjectStoreTest : public ::testing::TestWithParam<PutForm> {
 protected:
  kit::Result<void> put(ObjectStore& store, const std::string& bucket, const std::string& key, const kit::Data& bytes) {
    if (GetParam() == PutForm::synchronous) return store.putObject(bucket, key, bytes);
    // The completion captures both promises by reference, which holds only because put blocks on
    // both futures before it returns.
    std::promise<kit::Result<void>> answered;
    std::promise<std::thread::id> thread;
    store.putObject(bucket, key, bytes, [&](const kit::Result<void>& stored) {
      thread.set_value(std::this_thread::get_id());
      answered.set_value(stored);
    });
    // Waiting on the thread id first also waits for the completion; a completion run inline on the
    // caller would give equal ids and fail this check.
    EXPECT_NE(thread.get_future().get(), std::this_thread::get_id()) << "completions run on a worker thread";
    return answered.get_future().get();
  }

  test_support::TempFolder temp;
  // Begins with two bytes outside printable ASCII, so the read-back comparison covers raw bytes
  // and not only text.
  const kit::Data bytes = kit::dataFromString("\xFF\xD8 a photo");
};

TEST_P(FolderObjectStoreTest, StoresTheBytesUnderTheKeyInTheBucket) {
  FolderObjectStore store(temp / "oss");
  // Includes nested folders and a segment that merely contains "..", which must be accepted
  // because only whole "." or ".." segments are refused.
  for (const std::string key :
       {"grow-up/2026-12-13/1765600000i0.jpg", "kid/2017-07-14/1500000000i2.wav", "app-feedback/a..b.jpg"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(put(store, "pomaru-img", key, bytes).ok());
    // Each slash in the key becomes a folder level under root/bucket.
    EXPECT_EQ(kit::readFile(temp / "oss" / "pomaru-img" / key), bytes);
  }
}

TEST_P(FolderObjectStoreTest, RefusesNamesThatCouldLeaveTheBucket) {
  struct Case {
    std::string bucket;
    std::string key;
    ObjectStoreErrorCode code;
  };
  // Keys: empty, absolute, parent segments (slash and backslash), an empty segment, a dot segment
  // and a trailing slash; buckets: "..", one containing a slash, and empty.
  const std::vector<Case> cases = {
      {"pomaru-img", "", ObjectStoreErrorCode::invalidObjectKey},
      {"pomaru-img", "/etc/passwd", ObjectStoreErrorCode::invalidObjectKey},
      {"pomaru-img", "../outside.jpg", ObjectStoreErrorCode::invalidObjectKey},
      {"pomaru-img", "grow-up/../../outside.jpg", ObjectStoreErrorCode::invalidObjectKey},
      {"pomaru-img", "grow-up\\..\\outside.jpg", ObjectStoreErrorCode::invalidObjectKey},
      {"pomaru-img", "grow-up//a.jpg", ObjectStoreErrorCode::invalidObjectKey},
      {"pomaru-img", "grow-up/./a.jpg", ObjectStoreErrorCode::invalidObjectKey},
      {"pomaru-img", "grow-up/", ObjectStoreErrorCode::invalidObjectKey},
      {"..", "outside.jpg", ObjectStoreErrorCode::invalidBucketName},
      {"a/b", "c.jpg", ObjectStoreErrorCode::invalidBucketName},
      {"", "c.jpg", ObjectStoreErrorCode::invalidBucketName},
  };
  FolderObjectStore store(temp / "root" / "oss");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bucket + " " + c.key);
    auto stored = put(store, c.bucket, c.key, bytes);
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.error().domain, kObjectStoreErrorDomain);
    EXPECT_EQ(stored.error().code, static_cast<int>(c.code));
    EXPECT_FALSE(stored.error().description.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(temp / "root")) << "nothing was written anywhere";
}

TEST_P(FolderObjectStoreTest, UnwritableFolderFails) {
  const auto blocker = temp / "not-a-folder";
  // A regular file at the root path makes every folder creation beneath it fail.
  ASSERT_TRUE(kit::writeFileAtomically(blocker, std::string_view("a file where the folder should be")).ok());
  FolderObjectStore store(blocker);
  auto stored = put(store, "pomaru-img", "kid/2017-07-14/1500000000i0.jpg", bytes);
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.error().code, static_cast<int>(ObjectStoreErrorCode::storageFailed));
  // The failed put must neither overwrite nor remove the file in its way.
  EXPECT_EQ(kit::readFile(blocker), kit::dataFromString("a file where the folder should be"));
}

// The name generator gives each instantiation the suffix sync or async.
INSTANTIATE_TEST_SUITE_P(BothForms, FolderObjectStoreTest,
                         ::testing::Values(PutForm::synchronous, PutForm::asynchronous),
                         [](const auto& info) { return info.param == PutForm::synchronous ? "sync" : "async"; });

}  // namespace
}  // namespace services
