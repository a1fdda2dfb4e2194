/*
 * Keeps image bytes in a folder, one file per key, named by the key's MD5 hex digest. All file
 * work is posted to one serial queue, so reads, writes, clears and sizes run in the order they
 * were asked. Reads and clears call back on that queue, writes only log their failures, and size()
 * blocks its caller until its turn comes.
 */
#include "services/imageloader/ImageDiskCache.h"

#include <future>
#include <system_error>
#include <utility>

#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Md5.h"

namespace services {

ImageDiskCache::ImageDiskCache(std::filesystem::path folder)
    : folder_(std::move(folder)), queue_(kit::DispatchQueue::serial("ImageLoader.disk")) {}

std::filesystem::path ImageDiskCache::pathForKey(const std::string& key) const { return folder_ / kit::md5Hex(key); }

void ImageDiskCache::read(const std::string& key, std::function<void(std::optional<kit::Data> bytes)> done) {
  // The path is computed on the calling thread; the file is read on the queue.
  queue_->async([file = pathForKey(key), done = std::move(done)] { done(kit::readFile(file)); });
}

void ImageDiskCache::write(const std::string& key, kit::Data bytes) {
  queue_->async([file = pathForKey(key), bytes = std::move(bytes)] {
    // A cache that cannot be written only costs a later download.
    if (const auto written = kit::writeFileAtomically(file, bytes); !written) {
      kit::log("image cache: not stored: ", written.error().description);
    }
  });
}

void ImageDiskCache::clear(std::function<void()> done) {
  queue_->async([folder = folder_, done = std::move(done)] {
    // Errors are swallowed. A missing folder yields an empty iteration, and done still runs.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      std::filesystem::remove_all(entry.path(), error);
    }
    if (done) done();
  });
}

std::uintmax_t ImageDiskCache::size() {
  // Capturing the promise by reference holds because get() waits until the queued task has set it.
  std::promise<std::uintmax_t> measured;
  queue_->async([&measured, folder = folder_] { measured.set_value(kit::folderSize(folder)); });
  return measured.get_future().get();
}

}  // namespace services
