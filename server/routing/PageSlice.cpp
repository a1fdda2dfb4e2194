/*
 * Turns a row count, a page number and a page size into the half-open row range that page holds,
 * plus the page count.
 */
#include "server/routing/PageSlice.h"

#include <algorithm>
#include <cassert>

namespace school {

PageSlice PageSlice::of(std::size_t rowCount, long long page, std::size_t pageSize) {
  assert(pageSize > 0);
  PageSlice slice;
  // Rounds up: 25 rows at 10 a page make 2 + 1 = 3 pages; page 3 is then [20, 25) with hasNext
  // false.
  slice.totalPages = static_cast<long long>(rowCount / pageSize + (rowCount % pageSize != 0));
  if (page < 1 || page > slice.totalPages) {
    slice.first = slice.last = rowCount;
    return slice;
  }
  slice.first = static_cast<std::size_t>(page - 1) * pageSize;  // below rowCount: no overflow
  slice.last = slice.first + std::min(pageSize, rowCount - slice.first);
  slice.hasNext = slice.last < rowCount;
  return slice;
}

}  // namespace school
