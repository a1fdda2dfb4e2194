#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace kit {

class WorkerPool;

// Background work. A serial queue runs its tasks one at a time, in order, on the shared worker
// pool; the global queue runs them concurrently. Hop back to the main thread with dispatchMain.
class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
 public:
  static std::shared_ptr<DispatchQueue> serial(std::string name);
  static std::shared_ptr<DispatchQueue> global();

  DispatchQueue(const DispatchQueue&) = delete;
  DispatchQueue& operator=(const DispatchQueue&) = delete;

  // Any thread. Tasks still queued when the process ends run before the pool's threads join.
  void async(std::function<void()> task);

  const std::string& name() const { return name_; }
  bool isSerial() const { return serial_; }

 private:
  struct Passkey {};

 public:
  DispatchQueue(Passkey, std::string name, bool serial, WorkerPool& pool);

 private:
  void runNext();

  const std::string name_;
  const bool serial_;
  WorkerPool& pool_;
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  bool draining_ = false;
};

}  // namespace kit
