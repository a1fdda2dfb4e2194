/*
 * Lends out a fixed set of read connections one at a time. take blocks on the condition variable
 * until idle_ has one, and giveBack returns it and wakes one waiter. connections_ owns every
 * connection for the pool's lifetime, while idle_ holds borrowed pointers to those not in use.
 */
#include "server/store/ReaderPool.h"

#include <algorithm>

namespace school {

std::unique_ptr<ReaderPool> ReaderPool::open(const std::filesystem::path& file, std::size_t size) {
  std::vector<std::unique_ptr<kit::LockedStore>> connections;
  // With no connection every reader would wait for ever.
  for (std::size_t i = 0; i < std::max<std::size_t>(size, 1); ++i) {
    auto connection = kit::LockedStore::open(file.string());
    if (!connection) return nullptr;
    connections.push_back(std::move(connection));
  }
  return std::unique_ptr<ReaderPool>(new ReaderPool(std::move(connections)));
}

ReaderPool::ReaderPool(std::vector<std::unique_ptr<kit::LockedStore>> connections)
    : connections_(std::move(connections)) {
  for (const auto& connection : connections_) idle_.push_back(connection.get());
}

kit::LockedStore* ReaderPool::take() {
  std::unique_lock lock(mutex_);
  // Last in, first out: the most recently returned connection is reused first.
  returned_.wait(lock, [this] { return !idle_.empty(); });
  kit::LockedStore* connection = idle_.back();
  idle_.pop_back();
  return connection;
}

void ReaderPool::giveBack(kit::LockedStore* connection) {
  {
    const std::lock_guard lock(mutex_);
    idle_.push_back(connection);
  }
  // Notified after the lock is released, so the woken taker can take the mutex at once.
  returned_.notify_one();
}

}  // namespace school
