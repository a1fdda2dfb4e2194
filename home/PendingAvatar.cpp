#include "home/PendingAvatar.h"

#include "core/helpers/FuncPublic.h"
#include "core/records/OSSFile.h"
#include "kit/foundation/Dispatch.h"
#include "kit/ui/ProgressHUD.h"
#include "widgets/QTool.h"

namespace {

constexpr int kPhotoType = 0;

}  // namespace

void PendingAvatar::take(const std::shared_ptr<kit::Image>& picked, const std::string& folder) {
  image_ = picked;
  data_ = QTool::imageDataScaledToMaxFileSize(*picked, maxFileSizeKB);
  key_ = OSSFile::getFilePath(folder, kPhotoType, 0);
}

void PendingAvatar::uploadThen(std::function<void()> save) const {
  kit::ProgressHUD::show();
  if (!data_ || !key_) {
    save();
    return;
  }
  OSSFile::uploadFile(*data_, true, *key_, [save = std::move(save)](const std::optional<kit::Error>& error) {
    // The store answers on its own thread.
    kit::dispatchMain([save, failed = error.has_value()] {
      if (!failed) {
        save();
        return;
      }
      kit::ProgressHUD::dismiss();
      FuncPublic::ShowAlertView("头像上传失败，请重新上传");
    });
  });
}
