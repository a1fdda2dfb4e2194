#include "widgets/PhotoUploads.h"

#include <utility>

#include "core/records/OSSFile.h"
#include "kit/gfx/Image.h"
#include "widgets/QTool.h"

namespace {

constexpr int kPhotoType = 0;

}  // namespace

UploadBatch::Item PhotoUploads::item(std::string key, std::shared_ptr<kit::Image> photo) {
  return {std::move(key), [photo = std::move(photo)]() -> kit::Result<kit::Data> {
            kit::Data jpeg = QTool::imageDataScaledToMaxFileSize(*photo, maxPhotoKB);
            if (jpeg.empty()) return kit::failure(UploadBatch::unreadable());
            return jpeg;
          }};
}

std::vector<UploadBatch::Item> PhotoUploads::items(const std::string& folder,
                                                   const std::vector<std::shared_ptr<kit::Image>>& photos) {
  std::vector<UploadBatch::Item> items;
  items.reserve(photos.size());
  for (std::size_t index = 0; index < photos.size(); ++index) {
    items.push_back(item(OSSFile::getFilePath(folder, kPhotoType, static_cast<int>(index)), photos[index]));
  }
  return items;
}
