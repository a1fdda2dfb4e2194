#pragma once

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>

#include "kit/foundation/RunLoop.h"

namespace test_support {

// Makes a blocking call from a worker thread, as the application does, while the test's main
// loop carries the requests it waits for. Returns what the call returned.
template <class Call>
auto offMainThread(Call&& call, double timeoutSeconds = 60) {
  using Answer = std::invoke_result_t<Call&>;
  std::atomic<bool> done = false;
  if constexpr (std::is_void_v<Answer>) {
    std::thread worker([&] {
      call();
      done = true;
    });
    const bool finished = kit::RunLoop::main().runUntil([&] { return done.load(); }, timeoutSeconds);
    worker.join();
    if (!finished) throw std::runtime_error("a blocking call did not return in time");
  } else {
    std::optional<Answer> answer;
    std::thread worker([&] {
      answer.emplace(call());
      done = true;
    });
    const bool finished = kit::RunLoop::main().runUntil([&] { return done.load(); }, timeoutSeconds);
    worker.join();
    if (!finished) throw std::runtime_error("a blocking call did not return in time");
    return std::move(*answer);
  }
}

}  // namespace test_support
