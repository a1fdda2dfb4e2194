#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kit {

// `self` as a shared pointer of its own class, where enable_shared_from_this sits on a base
// class. `self` must already be owned by a shared_ptr (not in its constructor or destructor).
template <class T>
std::shared_ptr<T> sharedSelf(T* self) {
  return std::static_pointer_cast<T>(self->shared_from_this());
}

// The same, held weakly: what a callback captures so that it never keeps its owner alive.
template <class T>
std::weak_ptr<T> weakSelf(T* self) {
  return sharedSelf(self);
}

// A callable that runs `method` on `target` while the target lives and does nothing after. It
// takes whatever its caller passes (the control, the recogniser, the timer) and hands the
// method those arguments only when the method takes them.
template <class Target, class Method>
auto bindWeak(const std::shared_ptr<Target>& target, Method method) {
  return [weak = std::weak_ptr<Target>(target), method](auto&&... arguments) {
    const auto strong = weak.lock();
    if (!strong) return;
    if constexpr (std::is_invocable_v<Method, Target&, decltype(arguments)...>) {
      std::invoke(method, *strong, std::forward<decltype(arguments)>(arguments)...);
    } else {
      std::invoke(method, *strong);
    }
  };
}

template <class Target, class Method>
auto bindWeak(Target* target, Method method) {
  return bindWeak(sharedSelf(target), method);
}

}  // namespace kit
