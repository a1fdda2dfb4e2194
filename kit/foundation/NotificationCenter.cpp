#include "kit/foundation/NotificationCenter.h"

#include <stdexcept>

#include "kit/foundation/MainThread.h"

namespace kit {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::checkThread(const char* operation) const {
  // The default centre's observers are screens: they hear of posts on the main thread only.
  if (this == &defaultCenter()) assertMainThread(operation);
}

void NotificationCenter::addObserver(const void* owner, std::string name, Callback callback, std::any sender) {
  addObserverFrom(owner, std::move(name), std::move(callback), identityOfAny(sender));
}

const void* NotificationCenter::identityOfAny(const std::any& value) {
  if (!value.has_value() || value.type() == typeid(std::nullptr_t)) return nullptr;
  if (const auto* address = std::any_cast<const void*>(&value)) return *address;
  if (const auto* address = std::any_cast<void*>(&value)) return *address;
  throw std::invalid_argument("NotificationCenter: a sender filter must be an object address");
}

void NotificationCenter::addObserverFrom(const void* owner, std::string name, Callback callback, const void* sender) {
  checkThread("NotificationCenter::addObserver");
  auto observer = std::make_shared<Observer>(Observer{owner, std::move(name), std::move(callback), sender});
  std::lock_guard lock(mutex_);
  observers_.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const void* owner) {
  removeWhere([owner](const Observer& observer) { return observer.owner == owner; });
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
  removeWhere([owner, &name](const Observer& observer) { return observer.owner == owner && observer.name == name; });
}

void NotificationCenter::removeWhere(const std::function<bool(const Observer&)>& matches) {
  std::vector<std::shared_ptr<Observer>> removed;  // callbacks' captures go after the lock
  std::lock_guard lock(mutex_);
  std::erase_if(observers_, [&](std::shared_ptr<Observer>& observer) {
    if (!matches(*observer)) return false;
    observer->removed = true;
    removed.push_back(observer);
    return true;
  });
}

void NotificationCenter::post(std::string name, std::any object, Value userInfo) {
  const void* identity = nullptr;
  if (const auto* address = std::any_cast<const void*>(&object)) identity = *address;
  if (const auto* address = std::any_cast<void*>(&object)) identity = *address;
  postWithIdentity(Notification{std::move(name), std::move(object), std::move(userInfo)}, identity);
}

void NotificationCenter::postWithIdentity(Notification notification, const void* identity) {
  checkThread("NotificationCenter::post");
  std::vector<std::shared_ptr<Observer>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& observer : observers_) {
      if (observer->name == notification.name && (!observer->sender || observer->sender == identity)) {
        targets.push_back(observer);
      }
    }
  }
  for (const auto& observer : targets) {
    {
      // An earlier callback of this post may have removed it.
      std::lock_guard lock(mutex_);
      if (observer->removed) continue;
    }
    observer->callback(notification);
  }
}

std::size_t NotificationCenter::observerCount() const {
  std::lock_guard lock(mutex_);
  return observers_.size();
}

}  // namespace kit
