#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Data.h"
#include "kit/foundation/Error.h"
#include "kit/foundation/Result.h"

// Puts a form's files into the object store before the form is posted. Each item's bytes are
// made on the batch's own serial queue, so re-encoding a photo never holds up the main thread,
// and each item is put as soon as its bytes are ready. The completion runs once, on the main
// thread: with the keys in item order, whatever order the puts finish in, or with the first
// failure, after which no further item is made or put. Destroying the batch cancels it: its
// completion never runs, so a form that went away, or started over, hears nothing more of it.
// Main thread only.
class UploadBatch {
 public:
  // Makes one object's bytes, on the batch's queue.
  using Source = std::function<kit::Result<kit::Data>()>;
  struct Item {
    std::string key;
    Source bytes;
  };
  using Completion = std::function<void(kit::Result<std::vector<std::string>> keys)>;

  // Starts at once. Without items the completion runs before the constructor returns.
  UploadBatch(std::vector<Item> items, Completion completion);
  ~UploadBatch();
  UploadBatch(const UploadBatch&) = delete;
  UploadBatch& operator=(const UploadBatch&) = delete;

  // An item whose bytes are read from `file` on the queue.
  static Item file(std::string key, std::string file);
  // Why an item has no bytes: its file cannot be read or its picture cannot be encoded.
  static kit::Error unreadable();

 private:
  class Progress;

  // Read on the queue: whether the batch has settled or been cancelled.
  std::shared_ptr<std::atomic<bool>> stopped_;
  std::shared_ptr<Progress> progress_;
};
