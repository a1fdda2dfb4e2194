#pragma once

#include "bench/feeds/CachedRecords.h"

namespace bench {

// A class circle as the cache holds it after a person has scrolled through it: `postCount` posts
// (text only, 1, 4, 9 and 12 photos, a video; praises and comments with replies).
class CachedCircle : public CachedRecords {
 public:
  explicit CachedCircle(int postCount);
};

}  // namespace bench
