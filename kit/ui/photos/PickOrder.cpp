/*
 * Picked items sit in a vector in pick order and lookups scan it linearly. An item's number is its
 * index plus one, so numbers shift down when an earlier item is unpicked.
 */
#include "kit/ui/photos/PickOrder.h"

#include <algorithm>

namespace kit {

bool PickOrder::toggle(std::size_t item) {
  const auto found = std::ranges::find(picked_, item);
  if (found != picked_.end()) {
    picked_.erase(found);
    return true;
  }
  if (isFull()) return false;
  picked_.push_back(item);
  return true;
}

int PickOrder::numberOf(std::size_t item) const {
  const auto found = std::ranges::find(picked_, item);
  return found == picked_.end() ? 0 : static_cast<int>(found - picked_.begin()) + 1;
}

}  // namespace kit
