#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kit {

class DispatchQueue;

// Counts outstanding work; when the count drops to zero the waiting notify tasks run (on the main
// run loop, or on a queue) and the group can be used again. Safe from any thread.
class DispatchGroup {
 public:
  DispatchGroup() = default;
  DispatchGroup(const DispatchGroup&) = delete;
  DispatchGroup& operator=(const DispatchGroup&) = delete;

  void enter();
  void leave();  // a leave without an enter is a programming error

  // Runs `task` on `queue` inside the group; the group must outlive the task.
  void async(const std::shared_ptr<DispatchQueue>& queue, std::function<void()> task);

  // Once the group is empty (at once when it already is): on the main run loop, or on `queue`.
  void notify(std::function<void()> task);
  void notify(std::shared_ptr<DispatchQueue> queue, std::function<void()> task);

  // Blocks until the group is empty or `timeoutSeconds` pass (real time); answers whether empty.
  bool wait(double timeoutSeconds);

 private:
  struct Notification {
    std::shared_ptr<DispatchQueue> queue;  // none: the main run loop
    std::function<void()> task;
  };
  static void deliver(Notification notification);

  std::mutex mutex_;
  std::condition_variable emptied_;
  long count_ = 0;
  std::vector<Notification> notifications_;
};

}  // namespace kit
