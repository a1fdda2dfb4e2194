#pragma once

#include <memory>
#include <vector>

#include "bench/support/BenchHome.h"
#include "core/context/AppContext.h"

namespace kit {
class Row;
}

namespace bench {

// A growth feed as the cache holds it after a person has scrolled through it: `recordCount`
// records in the store of a throwaway home (text only, 1, 4, 9 and 12 photos, a video; some with
// the height and weight line; praises and comments with replies), every picture in the image
// loader's memory. Undone when it goes.
class CachedGrowth {
 public:
  explicit CachedGrowth(int recordCount);
  ~CachedGrowth();
  CachedGrowth(const CachedGrowth&) = delete;
  CachedGrowth& operator=(const CachedGrowth&) = delete;

  // The cached records, newest first, as the feed lists them.
  const std::vector<std::shared_ptr<kit::Row>>& records() const { return records_; }

 private:
  BenchHome home_;
  std::unique_ptr<AppContextInstallation> context_;
  std::vector<std::shared_ptr<kit::Row>> records_;
};

}  // namespace bench
