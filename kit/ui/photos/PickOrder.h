#pragma once

#include <cstddef>
#include <vector>

namespace kit {

// Which items are picked, in the order they were picked, up to a limit.
class PickOrder {
 public:
  explicit PickOrder(int limit) : limit_(limit < 0 ? 0 : static_cast<std::size_t>(limit)) {}

  // Picks an item not picked yet, or unpicks it (the later ones move up). Answers false, changing
  // nothing, when picking would go past the limit.
  bool toggle(std::size_t item);
  // 1 for the first picked, 0 for an item not picked.
  int numberOf(std::size_t item) const;
  const std::vector<std::size_t>& picked() const { return picked_; }
  std::size_t limit() const { return limit_; }
  bool isFull() const { return picked_.size() >= limit_; }

 private:
  std::size_t limit_;
  std::vector<std::size_t> picked_;
};

}  // namespace kit
