/*
 * Checks the main-thread rule. RunLoop::isMainThread holds on the process's first thread and not
 * on a worker. Each main-thread-only entry point listed, called from a worker, stops the process
 * with a message naming itself. A NotificationCenter the caller makes itself still works from any
 * thread.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "kit/data/Store.h"
#include "kit/foundation/MainThread.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/UrlConnection.h"
#include "kit/net/UrlConnectionDelegate.h"
#include "kit/ui/View.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs call on a new thread and joins it, so whatever the call set is visible once this returns.
void onWorker(const std::function<void()>& call) { std::thread(call).join(); }

TEST(MainThreadTest, TheMainThreadIsTheProcesssFirstThread) {
  EXPECT_TRUE(kit::RunLoop::isMainThread());
  bool onWorkerIsMain = true;
  onWorker([&] { onWorkerIsMain = kit::RunLoop::isMainThread(); });
  EXPECT_FALSE(onWorkerIsMain);
}

// Each main-thread-only entry point, called from a worker, stops the process and names itself.
TEST(MainThreadTest, MainThreadOnlyClassesStopACallFromAWorker) {
  // With thread checks off, the listed calls would not stop the process, so the death expectations
  // could not hold.
  if (!kit::checksMainThread) GTEST_SKIP() << "thread checks are off in this build";
  // The fast style runs each death statement in a forked copy of this process, which still has the
  // store and connection set up below.
  GTEST_FLAG_SET(death_test_style, "fast");
  const test_support::TempFolder folder("main-thread-test");
  // Store::defaultStore needs a store that has been set up; otherwise that case could die for
  // another reason.
  ASSERT_TRUE(kit::Store::setUp((folder / "store.sqlite").string()));
  kit::UrlRequest request;
  request.url = "http://127.0.0.1:9/";
  // The connection is made on the main thread with an empty delegate, so only start is called from
  // the worker.
  const auto connection = kit::UrlConnection::create(request, std::weak_ptr<kit::UrlConnectionDelegate>());

  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"View::View", [] { kit::View view; }},
      {"UrlConnection::start", [&] { connection->start(); }},
      {"NotificationCenter::post", [] { kit::NotificationCenter::defaultCenter().post("anything"); }},
      {"NotificationCenter::addObserver",
       [] { kit::NotificationCenter::defaultCenter().addObserver(nullptr, "anything", [](const auto&) {}); }},
      {"Store::defaultStore", [] { (void)kit::Store::defaultStore(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // Each message must read as the operation's name followed by " called off the main thread".
    EXPECT_DEATH(onWorker(c.call), std::string(c.operation) + " called off the main thread");
  }
  kit::Store::cleanUp();
}

// A centre of one's own may serve any thread.
TEST(MainThreadTest, AnotherNotificationCentreServesAnyThread) {
  kit::NotificationCenter center;
  int heard = 0;
  center.addObserver(&heard, "ping", [&](const kit::Notification&) { ++heard; });
  onWorker([&] { center.post("ping"); });
  // The count is read just after the worker is joined, with no run loop turned, so the observer
  // ran during post on the worker.
  EXPECT_EQ(heard, 1);
}

}  // namespace
