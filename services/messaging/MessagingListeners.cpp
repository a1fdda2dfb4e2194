#include "services/messaging/MessagingListeners.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/RunLoop.h"

namespace services {

MessagingListeners::MessagingListeners(kit::RunLoop& loop) : loop_(loop) {}

void MessagingListeners::add(std::weak_ptr<MessagingListener> listener) {
  const auto added = listener.lock();
  if (!added) return;
  std::lock_guard lock(mutex_);
  std::erase_if(listeners_, [](const auto& kept) { return kept.expired(); });
  const bool known =
      std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& kept) { return kept.lock() == added; });
  if (!known) listeners_.push_back(std::move(listener));
}

void MessagingListeners::remove(const MessagingListener* listener) {
  std::lock_guard lock(mutex_);
  std::erase_if(listeners_, [&](const auto& kept) {
    const auto alive = kept.lock();
    return !alive || alive.get() == listener;
  });
}

void MessagingListeners::notify(std::function<void(MessagingListener&)> event) {
  loop_.post([weakSelf = weak_from_this(), event = std::move(event)] {
    const auto self = weakSelf.lock();
    if (!self) return;
    for (const auto& listener : self->liveListeners()) event(*listener);
  });
}

std::vector<std::shared_ptr<MessagingListener>> MessagingListeners::liveListeners() {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<MessagingListener>> live;
  for (const auto& listener : listeners_) {
    if (auto alive = listener.lock()) live.push_back(std::move(alive));
  }
  return live;
}

}  // namespace services
