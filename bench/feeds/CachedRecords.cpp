/*
 * Builds a feed's cache for a benchmark: the bench home first, then an image loader sized to the
 * photo tiles in pixels, then the saved records. The destructor drops the records before the
 * context.
 */
#include "bench/feeds/CachedRecords.h"

#include <utility>

#include "bench/feeds/CachedImages.h"
#include "kit/foundation/Device.h"

namespace bench {

CachedRecords::CachedRecords(const Home& home, double tileSide, int count, const SaveRecord& save)
    : home_(home.name, home.storeFile, home.user) {
  AppContext context;
  context.imageLoader = std::make_shared<CachedImages>(static_cast<int>(tileSide * kit::Device::screenScale()));
  context_ = std::make_unique<AppContextInstallation>(std::move(context));

  // Ids run from count down to 1, so records_[0] is the newest. With count 3, the saves are for
  // ids 3, 2, 1.
  for (std::int64_t id = count; id >= 1; --id) records_.push_back(save(id));
}

CachedRecords::~CachedRecords() {
  records_.clear();
  context_.reset();
}

}  // namespace bench
