#include "kit/ui/BarItemObservers.h"

#include <algorithm>

namespace kit {

void BarItemObservers::add(const void* owner, std::function<void()> callback) {
  remove(owner);
  entries_.push_back({owner, std::move(callback)});
}

void BarItemObservers::remove(const void* owner) {
  std::erase_if(entries_, [owner](const Entry& entry) { return entry.owner == owner; });
}

void BarItemObservers::notify() const {
  // By owner: a callback may add or remove observers, and a removed one is not called.
  std::vector<const void*> owners;
  for (const auto& entry : entries_) owners.push_back(entry.owner);
  for (const void* owner : owners) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; });
    if (it == entries_.end()) continue;
    auto callback = it->callback;
    callback();
  }
}

}  // namespace kit
