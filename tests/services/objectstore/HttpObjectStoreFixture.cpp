/*
 * Runs one put through an ObjectStore in either form while the main thread spins the main run
 * loop, and returns the put's result. The synchronous form runs on a thread of its own. The
 * asynchronous form turns its completion into a future through a shared promise. Either way the
 * loop runs until that future is ready or a time limit passes. putFormName supplies the names used
 * for parameterized tests.
 */
#include "tests/services/objectstore/HttpObjectStoreFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "kit/foundation/RunLoop.h"

namespace services::test {
namespace {

// Generous: every exchange here is on loopback and ends in milliseconds.
constexpr double kPutLimitSeconds = 30;

// A zero wait polls without blocking, so checking readiness never holds up the run loop.
bool isReady(const std::future<kit::Result<void>>& result) {
  return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

std::string putFormName(PutForm form) { return form == PutForm::synchronous ? "Synchronous" : "Asynchronous"; }

kit::Result<void> putRunningMainLoop(ObjectStore& store, PutForm form, const std::string& bucket,
                                     const std::string& key, const kit::Data& bytes) {
  // Taken before either branch; the completion compares its own thread against it.
  const auto mainThread = std::this_thread::get_id();
  std::future<kit::Result<void>> result;
  if (form == PutForm::synchronous) {
    result = std::async(std::launch::async, [&] { return store.putObject(bucket, key, bytes); });
  } else {
    // A promise cannot be copied, so holding it in a shared_ptr keeps the completion copyable. It
    // also keeps the promise alive until the completion sets it.
    auto ended = std::make_shared<std::promise<kit::Result<void>>>();
    result = ended->get_future();
    store.putObject(bucket, key, bytes, [ended, mainThread](const kit::Result<void>& stored) {
      EXPECT_NE(std::this_thread::get_id(), mainThread) << "completions run on a worker thread";
      ended->set_value(stored);
    });
  }
  // If the limit passes, only this expectation fails; get() below still waits for the put to end.
  EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return isReady(result); }, kPutLimitSeconds))
      << "the put never ended";
  return result.get();
}

}  // namespace services::test
