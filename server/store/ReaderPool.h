#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "kit/data/LockedStore.h"

namespace school {

// Connections to the data file that only read, so that requests read side by side instead of
// queueing behind one lock: with the file's WAL journal a reader sees every committed write and
// waits neither for the writer nor for other readers. A reader that finds them all taken waits
// for one to come back.
class ReaderPool {
 public:
  // Opens `size` connections to a file whose tables the writer has made; nothing when one fails.
  static std::unique_ptr<ReaderPool> open(const std::filesystem::path& file, std::size_t size);
  ReaderPool(const ReaderPool&) = delete;
  ReaderPool& operator=(const ReaderPool&) = delete;

  // Runs a function on a connection of its own; as with kit::LockedStore, rows must not leave it.
  template <typename Function>
  decltype(auto) access(Function&& function) {
    const Lease lease(*this);
    return lease.connection().access(std::forward<Function>(function));
  }

 private:
  // A connection taken from the pool for one access, given back however the access ends.
  class Lease {
   public:
    explicit Lease(ReaderPool& pool) : pool_(pool), connection_(pool.take()) {}
    ~Lease() { pool_.giveBack(connection_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    kit::LockedStore& connection() const { return *connection_; }

   private:
    ReaderPool& pool_;
    kit::LockedStore* connection_;
  };

  explicit ReaderPool(std::vector<std::unique_ptr<kit::LockedStore>> connections);
  kit::LockedStore* take();
  void giveBack(kit::LockedStore* connection);

  std::vector<std::unique_ptr<kit::LockedStore>> connections_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<kit::LockedStore*> idle_;
};

}  // namespace school
