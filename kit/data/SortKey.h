#pragma once

#include <string>

namespace kit {

// One sort key of a fetch: an attribute of the fetched entity and a direction. Text sorts by
// bytes, numbers numerically, unset values first when ascending.
struct SortKey {
  std::string attribute;
  bool ascending = true;
};

}  // namespace kit
