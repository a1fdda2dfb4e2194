#pragma once

#include "bench/feeds/CachedRecords.h"

namespace bench {

// A growth feed as the cache holds it after a person has scrolled through it: `recordCount`
// records (text only, 1, 4, 9 and 12 photos, a video; some with the height and weight line;
// praises and comments with replies).
class CachedGrowth : public CachedRecords {
 public:
  explicit CachedGrowth(int recordCount);
};

}  // namespace bench
