#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "services/MessagingListener.h"

namespace kit {
class RunLoop;
}

namespace services {

// The client's listeners, held weakly, and the one way to call them: on the run loop.
class MessagingListeners : public std::enable_shared_from_this<MessagingListeners> {
 public:
  explicit MessagingListeners(kit::RunLoop& loop);

  // Any thread.
  void add(std::weak_ptr<MessagingListener> listener);
  void remove(const MessagingListener* listener);

  // Any thread. Runs `event` on the run loop for each listener that is still added and alive
  // by then.
  void notify(std::function<void(MessagingListener&)> event);

 private:
  std::vector<std::shared_ptr<MessagingListener>> liveListeners();

  kit::RunLoop& loop_;
  std::mutex mutex_;
  std::vector<std::weak_ptr<MessagingListener>> listeners_;
};

}  // namespace services
