#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "kit/data/Store.h"

namespace kit {

// A store shared by several threads (the school service's request threads): one thread at a
// time runs a function on it. Rows fetched inside must not be kept past the function; copy what
// you need into Values.
//
//   auto count = records.access([&](kit::Store& store) { return store.count(entity); });
class LockedStore {
 public:
  static std::unique_ptr<LockedStore> open(const std::string& path);
  ~LockedStore() { store_->bindToCurrentThread(); }  // closed by whichever thread lets go last

  template <typename Function>
  decltype(auto) access(Function&& function) {
    std::lock_guard lock(mutex_);
    store_->bindToCurrentThread();
    return std::forward<Function>(function)(*store_);
  }

 private:
  explicit LockedStore(std::unique_ptr<Store> store) : store_(std::move(store)) {}

  std::mutex mutex_;
  std::unique_ptr<Store> store_;
};

}  // namespace kit
