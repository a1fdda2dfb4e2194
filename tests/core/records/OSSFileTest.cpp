/*
 * Checks the object keys that OSSFile::getFilePath builds and how OSSFile::uploadFile stores bytes
 * in a folder-backed object store. The key tests parse each key with shapeOf into a KeyShape.
 * shapeOf puts a fixed placeholder where the random part goes, so shapes compare exactly from run
 * to run, and randomPartOf pulls the real random part out for uniqueness checks. The upload tests
 * install a fresh FolderObjectStore in SetUp, run each upload synchronously or asynchronously, and
 * read the written file back through stored().
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/records/OSSFile.h"
#include "core/records/UserData.h"
#include "kit/foundation/Dispatch.h"
#include "kit/foundation/Files.h"
#include "services/objectstore/FolderObjectStore.h"
#include "tests/core/records/RecordsTest.h"

namespace core_test {
namespace {

using OSSFileTest = RecordsTest;

// An object key taken apart: "<folder>/<day>/<seconds>[-<account>]-<random>i<index>.<extension>".
struct KeyShape {
  // Fields follow the key's order from left to right. shapeOf fills random with the text
  // "<random>" rather than the real value, so a whole KeyShape can be compared with ==.
  std::string folder, day, seconds, account, random, index, extension;
  bool operator==(const KeyShape&) const = default;
};

// Splits at every separator and keeps empty pieces, so split("a//b", '/') gives {"a", "", "b"} and
// an empty text gives one empty piece. shapeOf relies on this, so stray or doubled slashes change
// the piece count.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// Also true for the empty text, since find_first_not_of finds nothing there; shapeOf pairs it with
// a length check of 12.
bool isLowerHex(const std::string& text) { return text.find_first_not_of("0123456789abcdef") == std::string::npos; }

// Answers nullopt unless the key has exactly three slash-separated parts and its file name has an
// 'i' before its last '.'. The text before that 'i' is split on '-': two pieces mean seconds and
// random, and three add an account between them. The last piece must be 12 lowercase hex
// characters. Example: "1500000000-42-0123456789abi0.jpg" gives time {"1500000000", "42",
// "0123456789ab"}, index "0" and extension "jpg".
std::optional<KeyShape> shapeOf(const std::string& key) {
  const auto path = split(key, '/');
  if (path.size() != 3) return std::nullopt;
  // rfind takes the last 'i', so the index is read from the text after it even when earlier pieces
  // contain the letter.
  const auto at = path[2].rfind('i');
  const auto dot = path[2].rfind('.');
  if (at == std::string::npos || dot == std::string::npos || dot < at) return std::nullopt;
  const auto time = split(path[2].substr(0, at), '-');
  if (time.size() < 2 || time.size() > 3 || time.back().size() != 12 || !isLowerHex(time.back())) return std::nullopt;
  return KeyShape{path[0],
                  path[1],
                  time.front(),
                  time.size() == 3 ? time[1] : "",
                  "<random>",
                  path[2].substr(at + 1, dot - at - 1),
                  path[2].substr(dot + 1)};
}

// Takes the last '-' piece of the file name and cuts it at its last 'i', which leaves the random
// hex. It expects a key that shapeOf accepts. For "...-42-0123456789abi0.jpg" it answers
// "0123456789ab".
std::string randomPartOf(const std::string& key) {
  const auto time = split(split(key, '/').back(), '-').back();
  return time.substr(0, time.rfind('i'));
}

struct KeyCase {
  std::string folder;
  int type;
  int index;
  KeyShape shape;
};

// The clock stands at 1,500,000,000 seconds: 2017-07-14 in the school's time zone.
TEST_F(OSSFileTest, KeysNameFolderDayTimeIndexAndExtension) {
  // Each case pairs a folder, a media type and an index with the expected shape. Types 0, 1 and 2
  // give jpg, mp4 and wav, and type 7 gives jpg again. Index 10 checks that a multi-digit index is
  // written whole.
  logInAs("42");
  const std::vector<KeyCase> cases = {
      {"kid", 0, 0, {"kid", "2017-07-14", "1500000000", "42", "<random>", "0", "jpg"}},
      {"grow-up", 1, 1, {"grow-up", "2017-07-14", "1500000000", "42", "<random>", "1", "mp4"}},
      {"k-course", 2, 2, {"k-course", "2017-07-14", "1500000000", "42", "<random>", "2", "wav"}},
      {"app-feedback", 7, 10, {"app-feedback", "2017-07-14", "1500000000", "42", "<random>", "10", "jpg"}},
  };
  for (const auto& c : cases) {
    const std::string key = OSSFile::getFilePath(c.folder, c.type, c.index);
    EXPECT_EQ(shapeOf(key), c.shape) << key;
  }
}

TEST_F(OSSFileTest, KeysNeverCollideBetweenUploadsOrUsers) {
  std::set<std::string> keys;
  std::set<std::string> randomParts;
  // Fifty keys for each of two accounts must give 100 distinct keys and 100 distinct random parts.
  // Seconds stay fixed under the test clock, so uniqueness must come from the random part alone.
  for (const char* account : {"42", "43"}) {
    logInAs(account);
    for (int upload = 0; upload < 50; ++upload) {
      const std::string key = OSSFile::getFilePath("grow-up", 0, 0);
      ASSERT_TRUE(shapeOf(key)) << key;
      EXPECT_EQ(shapeOf(key)->account, account);
      keys.insert(key);
      randomParts.insert(randomPartOf(key));
    }
  }
  EXPECT_EQ(keys.size(), 100u);
  EXPECT_EQ(randomParts.size(), 100u);

  // Once logged out, the key drops its account piece and keeps only "<seconds>-<random>", which
  // shapeOf reads as two time pieces with an empty account.
  UserData::clearUser();
  const std::string loggedOut = OSSFile::getFilePath("kid", 0, 0);
  EXPECT_EQ(shapeOf(loggedOut), (KeyShape{"kid", "2017-07-14", "1500000000", "", "<random>", "0", "jpg"})) << loggedOut;

  // An account id names no folder of its own.
  UserData::setUserData({{"id", "../4 2"}}, 0);
  // The expected shape shows the account id "../4 2" reduced to "42", and the key still has
  // exactly three path parts.
  const std::string odd = OSSFile::getFilePath("kid", 0, 0);
  EXPECT_EQ(shapeOf(odd), (KeyShape{"kid", "2017-07-14", "1500000000", "42", "<random>", "0", "jpg"})) << odd;
}

// Each test gets its own FolderObjectStore rooted at home/"oss", installed as the context's object
// store; stored() maps a key to the file that store should write.
class OSSFileUploadTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    store = std::make_shared<services::FolderObjectStore>(home / "oss");
    fakeContext.context().objectStore = store;
  }

  std::filesystem::path stored(const std::string& key) const { return store->folder() / "pomaru-img" / key; }

  // Runs an asynchronous upload; the completion hops to the main thread as the uploading screens
  // do, and records whether it arrived off the main thread.
  kit::Result<void> uploadAsync(const std::string& path, const kit::Data& bytes) {
    struct Outcome {
      bool done = false;
      kit::Result<void> stored;
    };
    auto outcome = std::make_shared<Outcome>();
    const auto mainThread = std::this_thread::get_id();
    // completedOffMain is written on the thread that delivers the completion, which is why it is
    // atomic. The result crosses to the main thread through dispatchMain, and the shared_ptr keeps
    // outcome alive for that block.
    OSSFile::uploadFile(bytes, true, path, [outcome, mainThread, this](const kit::Result<void>& stored) {
      completedOffMain = std::this_thread::get_id() != mainThread;
      kit::dispatchMain([outcome, stored] {
        outcome->stored = stored;
        outcome->done = true;
      });
    });
    // runUntil pumps the main run loop until the dispatched block sets done. If the wait fails,
    // that failure is recorded and the default result is still returned.
    EXPECT_TRUE(runUntil([&] { return outcome->done; }));
    return outcome->stored;
  }

  kit::Result<void> uploadSync(const std::string& path, const kit::Data& bytes) {
    kit::Result<void> result;
    int calls = 0;
    // With the asynchronous flag false, the completion must run exactly once before uploadFile
    // returns; capturing the locals by reference depends on that.
    OSSFile::uploadFile(bytes, false, path, [&](const kit::Result<void>& stored) {
      result = stored;
      ++calls;
    });
    EXPECT_EQ(calls, 1);
    return result;
  }

  std::shared_ptr<services::FolderObjectStore> store;
  std::atomic<bool> completedOffMain = false;
};

struct UploadCase {
  std::string path;
  std::optional<std::string> storedAs;  // nothing: the upload fails
};

TEST_F(OSSFileUploadTest, UploadsStoreTheBytesUnderTheKeyOrReportWhyNot) {
  // One leading slash is dropped, but two make the upload fail. A ".." segment or an empty key
  // also fails.
  const std::vector<UploadCase> cases = {
      {"grow-up/2017-07-14/1500000000-42-0123456789abi0.jpg", "grow-up/2017-07-14/1500000000-42-0123456789abi0.jpg"},
      {"/kid/2017-07-14/a.jpg", "kid/2017-07-14/a.jpg"},
      {"//kid/2017-07-14/b.jpg", std::nullopt},  // only one leading slash goes
      {"kid/../c.jpg", std::nullopt},
      {"", std::nullopt},
  };
  const kit::Data bytes = kit::dataFromString("JPEG bytes");
  for (const bool async : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE((async ? "async " : "sync ") + c.path);
      // The store folder is wiped before every case so a file left by an earlier case cannot pass
      // the read-back check.
      std::filesystem::remove_all(store->folder());
      const auto uploaded = async ? uploadAsync(c.path, bytes) : uploadSync(c.path, bytes);
      if (c.storedAs) {
        ASSERT_TRUE(uploaded.ok()) << uploaded.error().description;
        EXPECT_EQ(kit::readFile(stored(*c.storedAs)), bytes);
      } else {
        ASSERT_FALSE(uploaded.ok());
        EXPECT_FALSE(uploaded.error().description.empty());
      }
      if (async) {
        // Every async case, failing ones included, must deliver its completion off the main
        // thread.
        EXPECT_TRUE(completedOffMain);
      }
    }
  }
}

TEST_F(OSSFileUploadTest, AStoreThatCannotWriteFailsTheUpload) {
  std::filesystem::create_directories(store->folder());
  // A plain file sits where the store needs to create the bucket folder, so writing fails and both
  // upload paths must report it.
  std::ofstream(store->folder() / "pomaru-img") << "a file where the bucket's folder belongs";
  EXPECT_FALSE(uploadSync("kid/a.jpg", kit::dataFromString("x")).ok());
  EXPECT_FALSE(uploadAsync("kid/a.jpg", kit::dataFromString("x")).ok());
}

TEST_F(OSSFileUploadTest, WithoutAnObjectStoreTheUploadFails) {
  // With no object store installed, the synchronous upload must still call back once, with an
  // error.
  fakeContext.context().objectStore = nullptr;
  EXPECT_FALSE(uploadSync("kid/a.jpg", kit::dataFromString("x")).ok());
}

}  // namespace
}  // namespace core_test
