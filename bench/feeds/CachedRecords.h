#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchHome.h"
#include "core/context/AppContext.h"
#include "kit/foundation/Value.h"

namespace kit {
class Row;
}

namespace bench {

// A feed as the cache holds it after a person has scrolled through it: records in the store of a
// throwaway home of the logged-in `user`, every picture in the image loader's memory at the side
// of the feed's photo tiles. Undone when it goes.
class CachedRecords {
 public:
  struct Home {
    std::string name;
    std::string storeFile;
    kit::Value user;
  };
  // Saves the record of an id and answers its row.
  using SaveRecord = std::function<std::shared_ptr<kit::Row>(std::int64_t id)>;

  // The records of ids `count` down to 1, saved by `save` in that order.
  CachedRecords(const Home& home, double tileSide, int count, const SaveRecord& save);
  ~CachedRecords();
  CachedRecords(const CachedRecords&) = delete;
  CachedRecords& operator=(const CachedRecords&) = delete;

  // The cached records, newest first, as the feed lists them.
  const std::vector<std::shared_ptr<kit::Row>>& records() const { return records_; }

 private:
  BenchHome home_;
  std::unique_ptr<AppContextInstallation> context_;
  std::vector<std::shared_ptr<kit::Row>> records_;
};

}  // namespace bench
