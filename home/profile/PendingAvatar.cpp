/*
 * Holds an avatar that has been picked but not yet saved, and uploads it ahead of a save. take
 * records the image and a fresh storage key; uploadThen uploads it, if there is one, and then runs
 * the save.
 */
#include "home/profile/PendingAvatar.h"

#include <utility>
#include <vector>

#include "core/helpers/FuncPublic.h"
#include "core/helpers/UploadBatch.h"
#include "core/records/OSSFile.h"
#include "kit/ui/ProgressHUD.h"
#include "widgets/PhotoUploads.h"

namespace {

constexpr int kPhotoType = 0;

}  // namespace

PendingAvatar::PendingAvatar() = default;

PendingAvatar::~PendingAvatar() {
  if (uploading_) kit::ProgressHUD::dismiss();
}

void PendingAvatar::take(const std::shared_ptr<kit::Image>& picked, const std::string& folder) {
  image_ = picked;
  key_ = OSSFile::getFilePath(folder, kPhotoType, 0);
}

void PendingAvatar::uploadThen(std::function<void()> save) {
  kit::ProgressHUD::show();
  // With nothing picked the save runs at once, and the HUD stays up for the save to dismiss.
  if (!image_ || !key_) {
    save();
    return;
  }
  uploading_ = true;
  std::vector<UploadBatch::Item> items;
  items.push_back(PhotoUploads::item(*key_, image_));
  upload_ = std::make_unique<UploadBatch>(
      std::move(items), [this, save = std::move(save)](const kit::Result<std::vector<std::string>>& stored) {
        uploading_ = false;
        if (stored) {
          save();
          return;
        }
        // On failure the save never runs, and the HUD is closed here.
        kit::ProgressHUD::dismiss();
        FuncPublic::ShowAlertView("头像上传失败，请重新上传");
      });
}
