#include "home/tab/DragReorder.h"

#include <algorithm>

kit::Value moveListElement(kit::Value list, int from, int to) {
  if (!list.is_array()) return list;
  const auto size = static_cast<int>(list.size());
  if (from < 0 || to < 0 || from >= size || to >= size || from == to) return list;
  auto first = list.begin();
  // Neighbour by neighbour the element travels: a rotation of the stretch between the two places.
  if (from < to) {
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
  return list;
}
