#include "core/helpers/UploadBatch.h"

#include <optional>
#include <utility>

#include "core/records/OSSFile.h"
#include "kit/foundation/Dispatch.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/MainThread.h"

namespace {

constexpr const char* kErrorDomain = "UploadBatch";

}  // namespace

// What the main thread knows of the batch: the keys, how many are stored, and whether anyone is
// still waiting for the outcome.
class UploadBatch::Progress : public std::enable_shared_from_this<Progress> {
 public:
  Progress(std::vector<std::string> keys, Completion completion, std::shared_ptr<std::atomic<bool>> stopped)
      : keys_(std::move(keys)), completion_(std::move(completion)), stopped_(std::move(stopped)) {}

  // Item `index` has its bytes: put them, or settle with why there are none.
  void prepared(std::size_t index, kit::Result<kit::Data> bytes) {
    if (!completion_) return;
    if (!bytes) {
      settle(kit::failure(std::move(bytes).error()));
      return;
    }
    // The store answers on its own thread; the counting is the main thread's.
    OSSFile::uploadFile(std::move(bytes).value(), true, keys_[index],
                        [weak = weak_from_this()](const kit::Result<void>& stored) {
                          kit::dispatchMain([weak, stored] {
                            if (const auto progress = weak.lock()) progress->stored(stored);
                          });
                        });
  }

  void settleIfEmpty() {
    if (keys_.empty()) settle(keys_);
  }

  void cancel() {
    *stopped_ = true;
    completion_ = nullptr;
  }

 private:
  void stored(const kit::Result<void>& stored) {
    if (!completion_) return;
    if (!stored) {
      settle(kit::failure(stored.error()));
    } else if (++storedCount_ == keys_.size()) {
      settle(keys_);
    }
  }

  // Runs the completion once; nothing after it counts.
  void settle(kit::Result<std::vector<std::string>> outcome) {
    *stopped_ = true;
    const Completion completion = std::exchange(completion_, nullptr);
    completion(std::move(outcome));
  }

  const std::vector<std::string> keys_;
  std::size_t storedCount_ = 0;
  Completion completion_;
  const std::shared_ptr<std::atomic<bool>> stopped_;
};

UploadBatch::UploadBatch(std::vector<Item> items, Completion completion)
    : stopped_(std::make_shared<std::atomic<bool>>(false)) {
  kit::assertMainThread("UploadBatch");
  std::vector<std::string> keys;
  keys.reserve(items.size());
  for (const auto& item : items) keys.push_back(item.key);
  progress_ = std::make_shared<Progress>(std::move(keys), std::move(completion), stopped_);

  // One item at a time, in order, so a failure stops the items behind it.
  const auto queue = kit::DispatchQueue::serial("upload-batch");
  for (std::size_t index = 0; index < items.size(); ++index) {
    queue->async([stopped = stopped_, weak = std::weak_ptr(progress_), index, source = std::move(items[index].bytes)] {
      if (*stopped) return;
      kit::Result<kit::Data> bytes = source();
      if (!bytes) *stopped = true;  // the items behind it are not made
      kit::dispatchMain([weak, index, bytes = std::move(bytes)]() mutable {
        if (const auto progress = weak.lock()) progress->prepared(index, std::move(bytes));
      });
    });
  }
  progress_->settleIfEmpty();
}

UploadBatch::~UploadBatch() { progress_->cancel(); }

kit::Error UploadBatch::unreadable() { return kit::Error::described(kErrorDomain, "无法读取文件"); }

UploadBatch::Item UploadBatch::file(std::string key, std::string file) {
  return {std::move(key), [file = std::move(file)]() -> kit::Result<kit::Data> {
            auto contents = kit::readFile(file);
            if (!contents) return kit::failure(unreadable());
            return std::move(*contents);
          }};
}
