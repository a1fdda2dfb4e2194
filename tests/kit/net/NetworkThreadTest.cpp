#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kit/net/UrlError.h"
#include "kit/net/internal/NetworkThread.h"

namespace kit {
namespace {

// What a thread's transfers report, from whichever thread reports it.
class Reports {
 public:
  CurlTransfer::Sink sink() {
    return [this](TransferEvent event) {
      std::lock_guard lock(mutex_);
      const auto* error = std::get_if<Error>(&event.value);
      errors_.push_back(error ? *error : Error{});
      changed_.notify_all();
    };
  }

  // The errors once `count` have come, or those that came within a generous wait.
  std::vector<Error> waitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(30), [&] { return errors_.size() >= count; });
    return errors_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Error> errors_;
};

UrlRequest requestFor(std::string url) {
  UrlRequest request;
  request.url = std::move(url);
  return request;
}

TEST(NetworkThreadTest, WithoutLibcurlEveryRequestFailsWithTheReason) {
  const Error reason{kUrlErrorDomain, UrlErrorUnknown, "libcurl cannot be used: libcurl.so.4 is missing", {}};
  std::promise<void> firstAdded;
  Reports reports;
  NetworkThread thread([&reason, added = firstAdded.get_future().share()] {
    added.wait();
    return Result<void>(failure(reason));
  });

  // One request waits while the library opens, the other comes once it has failed.
  thread.add(requestFor("http://127.0.0.1:9/early"), reports.sink());
  firstAdded.set_value();
  ASSERT_EQ(reports.waitFor(1).size(), 1u);
  thread.add(requestFor("http://127.0.0.1:9/late"), reports.sink());

  const auto errors = reports.waitFor(2);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].failingUrl, "http://127.0.0.1:9/early");
  EXPECT_EQ(errors[1].failingUrl, "http://127.0.0.1:9/late");
  for (const Error& error : errors) {
    EXPECT_EQ(error.domain, reason.domain);
    EXPECT_EQ(error.code, reason.code);
    EXPECT_EQ(error.description, reason.description);
  }
}

}  // namespace
}  // namespace kit
