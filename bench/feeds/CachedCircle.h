#pragma once

#include <memory>
#include <vector>

#include "bench/support/BenchHome.h"
#include "core/context/AppContext.h"

namespace kit {
class Row;
}

namespace bench {

// A class circle as the cache holds it after a person has scrolled through it: `postCount` posts
// in the store of a throwaway home (text only, 1, 4, 9 and 12 photos, a video; praises and
// comments with replies), every picture in the image loader's memory. Undone when it goes.
class CachedCircle {
 public:
  explicit CachedCircle(int postCount);
  ~CachedCircle();
  CachedCircle(const CachedCircle&) = delete;
  CachedCircle& operator=(const CachedCircle&) = delete;

  // The cached posts, newest first, as the feed lists them.
  const std::vector<std::shared_ptr<kit::Row>>& records() const { return records_; }

 private:
  BenchHome home_;
  std::unique_ptr<AppContextInstallation> context_;
  std::vector<std::shared_ptr<kit::Row>> records_;
};

}  // namespace bench
