#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/helpers/UploadBatch.h"
#include "kit/foundation/RunLoop.h"
#include "tests/core/CoreTest.h"
#include "tests/support/HeldObjectStore.h"

namespace core_test {
namespace {

using Keys = std::vector<std::string>;

class UploadBatchTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    fakeContext.context().objectStore = store;
  }

  // An item whose bytes are its key, made off the main thread.
  UploadBatch::Item item(const std::string& key) {
    return {key, [this, key]() -> kit::Result<kit::Data> {
              if (std::this_thread::get_id() == mainThread) madeOnMainThread = true;
              ++made;
              return kit::Data(key.begin(), key.end());
            }};
  }
  UploadBatch::Item unreadable(const std::string& key) {
    return {key, [this]() -> kit::Result<kit::Data> {
              ++made;
              return kit::failure(UploadBatch::unreadable());
            }};
  }

  std::unique_ptr<UploadBatch> start(std::vector<UploadBatch::Item> items) {
    return std::make_unique<UploadBatch>(std::move(items), [this](kit::Result<Keys> keys) {
      completedOnMainThread = std::this_thread::get_id() == mainThread;
      ++completions;
      outcome.emplace(std::move(keys));
    });
  }
  bool waitForPuts(std::size_t count) {
    return runUntil([&] { return store->puts.size() >= count; });
  }
  // Lets queued work and its hops to the main thread run out.
  static void drain() {
    kit::RunLoop::main().runUntil([] { return false; }, 0.1);
  }

  const std::thread::id mainThread = std::this_thread::get_id();
  std::shared_ptr<test_support::HeldObjectStore> store = std::make_shared<test_support::HeldObjectStore>();
  std::atomic<int> made = 0;
  std::atomic<bool> madeOnMainThread = false;
  bool completedOnMainThread = false;
  int completions = 0;
  std::optional<kit::Result<Keys>> outcome;
};

TEST_F(UploadBatchTest, KeysComeInItemOrderOnTheMainThreadWhateverOrderThePutsFinishIn) {
  const auto batch = start({item("a/0.jpg"), item("a/1.jpg"), item("a/2.jpg")});
  ASSERT_TRUE(waitForPuts(3));
  EXPECT_FALSE(madeOnMainThread);
  store->finish(2, true);
  store->finish(0, true);
  drain();
  EXPECT_FALSE(outcome);
  store->finish(1, true);
  ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }));
  ASSERT_TRUE(*outcome);
  EXPECT_EQ(outcome->value(), (Keys{"a/0.jpg", "a/1.jpg", "a/2.jpg"}));
  EXPECT_TRUE(completedOnMainThread);
  EXPECT_EQ(store->puts[1].size, std::string("a/1.jpg").size());
}

TEST_F(UploadBatchTest, WithoutItemsItCompletesAtOnce) {
  const auto batch = start({});
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->value(), Keys{});
}

TEST_F(UploadBatchTest, AnItemWithoutBytesStopsTheItemsBehindItAndReportsWhy) {
  const auto batch = start({item("a/0.jpg"), unreadable("a/1.jpg"), item("a/2.jpg")});
  ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }));
  drain();
  ASSERT_FALSE(*outcome);
  EXPECT_EQ(outcome->error(), UploadBatch::unreadable());
  EXPECT_EQ(made, 2);  // the third is never made
  ASSERT_EQ(store->puts.size(), 1u);
  store->finish(0, true);
  drain();
  EXPECT_EQ(completions, 1);
}

TEST_F(UploadBatchTest, AFailedPutReportsOnceAndLaterPutsCountForNothing) {
  const auto batch = start({item("a/0.jpg"), item("a/1.jpg"), item("a/2.jpg")});
  ASSERT_TRUE(waitForPuts(3));
  store->finish(1, false);
  ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }));
  EXPECT_FALSE(*outcome);
  EXPECT_EQ(outcome->error().description, "offline");
  store->finish(0, true);
  store->finish(2, false);
  drain();
  EXPECT_EQ(completions, 1);
}

TEST_F(UploadBatchTest, GoingAwayCancelsWhatIsLeftAndItsCompletion) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto batch = start({{"a/0.jpg",
                       [released]() -> kit::Result<kit::Data> {
                         released.wait();
                         return kit::Data{1};
                       }},
                      item("a/1.jpg")});
  batch.reset();  // the form went away while the first photo was being cut
  release.set_value();
  drain();
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(store->puts.empty());

  batch = start({item("b/0.jpg")});
  ASSERT_TRUE(waitForPuts(1));
  batch.reset();  // gone while its put is under way
  store->finish(0, true);
  drain();
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace core_test
