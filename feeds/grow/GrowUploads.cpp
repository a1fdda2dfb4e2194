/*
 * Turns a growth record's media into upload items. Photos go through PhotoUploads under the
 * folder. A recorded video takes one key from OSSFile::getFilePath, and its still's key differs
 * only in the ending.
 */
#include "feeds/grow/GrowUploads.h"

#include <string>
#include <string_view>

#include "core/records/OSSFile.h"
#include "widgets/PhotoUploads.h"

namespace {

constexpr int kVideoType = 1;

// Takes the key to end in .mp4 and swaps those four characters, so x.mp4 becomes x.jpg.
std::string stillKeyOf(const std::string& videoKey) {
  return videoKey.substr(0, videoKey.size() - std::string_view(".mp4").size()) + ".jpg";
}

}  // namespace

std::vector<UploadBatch::Item> GrowUploads::photos(const std::vector<std::shared_ptr<kit::Image>>& photos) {
  return PhotoUploads::items(folder, photos);
}

std::vector<UploadBatch::Item> GrowUploads::video(const std::filesystem::path& video,
                                                  const std::filesystem::path& still) {
  const std::string videoKey = OSSFile::getFilePath(folder, kVideoType, 0);
  std::vector<UploadBatch::Item> items;
  items.push_back(UploadBatch::file(stillKeyOf(videoKey), still.string()));
  items.push_back(UploadBatch::file(videoKey, video.string()));
  return items;
}
