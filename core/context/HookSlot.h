#pragma once

#include <memory>
#include <utility>

// One process-wide implementation of an interface that later layers provide at start-up (the
// window's routes, the messaging client). Main thread only. Nothing installed: current() is null
// and core skips the call.
template <class Interface>
class HookSlot {
 public:
  static void install(std::shared_ptr<Interface> hook) { slot() = std::move(hook); }
  static std::shared_ptr<Interface> current() { return slot(); }

 private:
  static std::shared_ptr<Interface>& slot() {
    static std::shared_ptr<Interface> hook;
    return hook;
  }
};
