#pragma once

#include <functional>
#include <vector>

namespace kit {

// The bars showing an item, told when it changes so they redraw it. Each bar registers once,
// under its own address.
class BarItemObservers {
 public:
  void add(const void* owner, std::function<void()> callback);
  void remove(const void* owner);
  void notify() const;

 private:
  struct Entry {
    const void* owner;
    std::function<void()> callback;
  };
  std::vector<Entry> entries_;
};

}  // namespace kit
