#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Data.h"

namespace kit {
class DispatchQueue;
}

namespace services {

// The bytes of downloaded images in a folder, one file per URL named by the URL's MD5. Every
// file operation runs on the cache's own serial queue, in the order asked, so a read or a size
// sees every write asked for before it. Callable from any thread.
class ImageDiskCache {
 public:
  explicit ImageDiskCache(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path pathForKey(const std::string& key) const;

  // `done` runs on the cache's queue with the bytes, or nothing when none are stored.
  void read(const std::string& key, std::function<void(std::optional<kit::Data> bytes)> done);
  void write(const std::string& key, kit::Data bytes);
  // `done` runs on the cache's queue once every file is gone.
  void clear(std::function<void()> done);
  // Blocks until the earlier operations are done.
  std::uintmax_t size();

 private:
  std::filesystem::path folder_;
  std::shared_ptr<kit::DispatchQueue> queue_;
};

}  // namespace services
