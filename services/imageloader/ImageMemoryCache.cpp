/*
 * Keeps decoded images in a least-recently-used cache bounded by pixel bytes. A list holds the
 * entries with the most recent first, and a hash map from key to list iterator finds them in
 * constant time. totalCost_ is the sum of the entries' costs and is kept in step by store() and
 * remove().
 */
#include "services/imageloader/ImageMemoryCache.h"

#include <utility>

#include "kit/gfx/Image.h"

namespace services {
namespace {

std::size_t costOf(const kit::Image& image) {
  // Cost assumes 4 bytes per pixel, so a 200 x 200 image costs 160000.
  return static_cast<std::size_t>(image.pixelWidth()) * static_cast<std::size_t>(image.pixelHeight()) * 4;
}

}  // namespace

ImageMemoryCache::ImageMemoryCache(std::size_t costLimit) : costLimit_(costLimit) {}

std::shared_ptr<kit::Image> ImageMemoryCache::image(const std::string& key) {
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  // Splicing moves the entry to the front without invalidating its iterator, so index_ stays
  // valid.
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->image;
}

void ImageMemoryCache::store(const std::string& key, std::shared_ptr<kit::Image> image) {
  // The old entry is dropped first. Storing a null image therefore just removes the key.
  if (auto found = index_.find(key); found != index_.end()) remove(found->second);
  if (!image) return;
  const std::size_t cost = costOf(*image);
  if (cost > costLimit_) return;
  while (totalCost_ + cost > costLimit_) remove(std::prev(entries_.end()));
  entries_.push_front({key, std::move(image), cost});
  index_[key] = entries_.begin();
  totalCost_ += cost;
}

void ImageMemoryCache::clear() {
  entries_.clear();
  index_.clear();
  totalCost_ = 0;
}

void ImageMemoryCache::remove(std::list<Entry>::iterator entry) {
  totalCost_ -= entry->cost;
  index_.erase(entry->key);
  entries_.erase(entry);
}

}  // namespace services
