#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/foundation/Notification.h"
#include "kit/foundation/NotificationOf.h"
#include "kit/foundation/Value.h"

namespace kit {

// Broadcasts by name. Observers are called in the order they were added, on the posting thread.
// Adding, removing (also the running observer) and posting from inside a callback are safe; a
// removed observer is never called again.
//
// A sender filter limits an observer to posts whose object is that same object (compared by
// address): pass a raw pointer or a shared_ptr both when observing and when posting.
class NotificationCenter {
 public:
  using Callback = std::function<void(const Notification&)>;

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  static NotificationCenter& defaultCenter();

  // `sender` empty: every post of `name`. Otherwise it must hold an object address (const void*).
  void addObserver(const void* owner, std::string name, Callback callback, std::any sender = {});
  template <class T>
  requires std::is_pointer_v<T> || requires(const T& t) {
    t.get();
    typename T::element_type;
  }
  void addObserver(const void* owner, std::string name, Callback callback, const T& sender) {
    addObserverFrom(owner, std::move(name), std::move(callback), identityOf(sender));
  }

  // `handler(const Payload&)`, or `handler(const Payload&, const Value& userInfo)`, for each post
  // of `name`.
  template <class Payload, class Handler>
  requires std::is_invocable_v<Handler&, const Payload&> || std::is_invocable_v<Handler&, const Payload&, const Value&>
  void addObserver(const void* owner, const NotificationOf<Payload>& name, Handler handler) {
    addObserverFrom(
        owner, name.name(),
        [handler = std::move(handler)](const Notification& notification) mutable {
          const auto* payload = std::any_cast<Payload>(&notification.object);
          if (payload == nullptr) return;  // only a typed post carries it, and it always does
          if constexpr (std::is_invocable_v<Handler&, const Payload&>) {
            handler(*payload);
          } else {
            handler(*payload, notification.userInfo);
          }
        },
        nullptr);
  }

  void removeObserver(const void* owner);
  void removeObserver(const void* owner, const std::string& name);
  template <class Payload>
  void removeObserver(const void* owner, const NotificationOf<Payload>& name) {
    removeObserver(owner, std::string(name.name()));
  }

  void post(std::string name, std::any object = {}, Value userInfo = {});
  template <class T>
  requires(!std::is_same_v<std::decay_t<T>, std::any>) void post(std::string name, T object, Value userInfo = {}) {
    if constexpr (std::is_convertible_v<T, const char*>) {
      // A literal text travels as std::string, the type observers read.
      postWithIdentity(Notification{std::move(name), std::any(std::string(object)), std::move(userInfo)}, nullptr);
    } else {
      const void* identity = identityOf(object);
      postWithIdentity(Notification{std::move(name), std::any(std::move(object)), std::move(userInfo)}, identity);
    }
  }

  template <class Payload>
  void post(const NotificationOf<Payload>& name, std::type_identity_t<Payload> object, Value userInfo = {}) {
    const void* identity = identityOf(object);
    postWithIdentity(Notification{name.name(), std::any(std::move(object)), std::move(userInfo)}, identity);
  }

  std::size_t observerCount() const;

 private:
  struct Observer {
    const void* owner;
    std::string name;
    Callback callback;
    const void* sender;    // null: any sender
    bool removed = false;  // guarded by mutex_
  };

  template <class T>
  static const void* identityOf(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
      return static_cast<const void*>(value);
    } else if constexpr (requires {
                           value.get();
                           typename T::element_type;
                         }) {
      return static_cast<const void*>(value.get());
    } else {
      return nullptr;
    }
  }
  static const void* identityOfAny(const std::any& value);

  void addObserverFrom(const void* owner, std::string name, Callback callback, const void* sender);
  void postWithIdentity(Notification notification, const void* identity);
  void removeWhere(const std::function<bool(const Observer&)>& matches);
  void checkThread(const char* operation) const;

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace kit
