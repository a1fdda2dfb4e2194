#pragma once

#include <compare>

namespace kit {

// A place in a sectioned list: the row of a table, or the item of a grid (the same number).
struct IndexPath {
  int section = 0;
  int row = 0;

  static constexpr IndexPath forRow(int row, int section) { return {section, row}; }
  static constexpr IndexPath forItem(int item, int section) { return {section, item}; }
  constexpr int item() const { return row; }

  // Section first, then row: the order lists show them in.
  friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

}  // namespace kit
