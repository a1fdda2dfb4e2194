#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace kit {
class Image;
}

namespace services {

// Decoded images by URL, bounded by their pixel bytes: storing past the limit drops the least
// recently used. Main thread only.
class ImageMemoryCache {
 public:
  explicit ImageMemoryCache(std::size_t costLimit);

  // nullptr when absent; a hit counts as a use.
  std::shared_ptr<kit::Image> image(const std::string& key);
  // An image costlier than the whole limit is not kept.
  void store(const std::string& key, std::shared_ptr<kit::Image> image);
  void clear();

  std::size_t totalCost() const { return totalCost_; }
  std::size_t count() const { return index_.size(); }

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<kit::Image> image;
    std::size_t cost;
  };
  void remove(std::list<Entry>::iterator entry);

  std::size_t costLimit_;
  std::size_t totalCost_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace services
