#pragma once

#include <cstddef>

namespace school {

// The rows one page holds of a list read whole: [first, last). Pages count from 1; a page before
// the first or past the last is empty. The page is held against the page count before anything
// is multiplied, so no page number can overflow the arithmetic.
struct PageSlice {
  std::size_t first = 0;
  std::size_t last = 0;
  long long totalPages = 0;
  bool hasNext = false;  // rows follow this page

  static PageSlice of(std::size_t rowCount, long long page, std::size_t pageSize);
};

}  // namespace school
