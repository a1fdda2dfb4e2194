#pragma once

#include <string>
#include <vector>

namespace kit {

// Attributes an entity is looked up or sorted by, in that order: the store keeps an index over
// them, so such a fetch reads the matching rows instead of the whole table. An index on (a, b)
// also serves fetches by a alone, and by a sorted by b.
struct EntityIndex {
  std::vector<std::string> attributes;

  bool operator==(const EntityIndex&) const = default;
};

}  // namespace kit
