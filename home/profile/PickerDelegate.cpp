/*
 * Runs the avatar choice for the profile screens through one shared instance. showAvatarSheet
 * offers album or camera, pickAvatar checks access and presents a fresh picker, and the picker's
 * callbacks hand the image to whichever screen asked last. Each pickAvatar call replaces both the
 * picker and the weak delegate on the shared instance, so a callback from an older picker is
 * dropped by the pointer checks. The asking screen is held only weakly, in the sheet's handler and
 * as delegate, so a screen that has gone gets no call.
 */
#include "home/profile/PickerDelegate.h"

#include <string>
#include <vector>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Toast.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/photos/MediaAccess.h"

namespace {

// Only these two statuses stop a pick; any other status lets it go on.
bool isRefused(kit::MediaKind kind) {
  const auto status = kit::MediaAccess::status(kind);
  return status == kit::AuthorizationStatus::restricted || status == kit::AuthorizationStatus::denied;
}

}  // namespace

// The function-local static is built once, on the first call, and lives for the whole program.
// make_shared is needed here because ChangeType relies on shared_from_this.
std::shared_ptr<PickerDelegate> PickerDelegate::SharedInstance() {
  static const auto instance = std::make_shared<PickerDelegate>();
  return instance;
}

// A fresh picker each call, so no source type or state from an earlier pick carries over; the
// delegate link is weak.
void PickerDelegate::ChangeType(kit::ImagePickerSourceType type) {
  m_picker_ = std::make_shared<kit::ImagePickerController>();
  m_picker_->setAllowsEditing(true);
  m_picker_->setSourceType(type);
  m_picker_->setDelegate(std::weak_ptr<kit::ImagePickerControllerDelegate>(shared_from_this()));
}

void PickerDelegate::showAvatarSheet(kit::ViewController& screen, std::weak_ptr<PickerInfoDelegae> delegate) {
  // Ends editing first so no keyboard stays up under the sheet.
  screen.view()->endEditing(true);
  auto sheet = std::make_shared<kit::ActionSheet>("修改头像", nullptr, "取消", std::nullopt,
                                                  std::vector<std::string>{"从相册选择", "拍照"});
  sheet->setTag(1);
  // The handler holds the screen weakly; a tap after the screen is released does nothing.
  std::weak_ptr<kit::ViewController> presenter = screen.shared_from_this();
  sheet->setClickedButtonHandler([presenter, delegate](kit::ActionSheet& shown, int buttonIndex) {
    auto screen = presenter.lock();
    if (!screen || buttonIndex == shown.cancelButtonIndex()) return;
    // The camera is chosen by button title, not by index, so the title here must match the sheet's
    // "拍照" exactly.
    pickAvatar(shown.buttonTitleAtIndex(buttonIndex) == "拍照", *screen, delegate);
  });
  sheet->showInView(*screen.view());
}

void PickerDelegate::pickAvatar(bool fromCamera, kit::ViewController& presenter,
                                std::weak_ptr<PickerInfoDelegae> delegate) {
  if (fromCamera) {
    // Permission is checked before hardware, so a refused device gets the settings alert rather
    // than the toast.
    if (isRefused(kit::MediaKind::camera)) {
      FuncPublic::ShowAlertView("无法访问系统相机.请在'设置->隐私->照片'设置 芽芽屋 为打开状态.");
      return;
    }
    if (!kit::MediaAccess::isCameraAvailable()) {
      kit::Toast::show("该设备不支持拍照功能");
      return;
    }
  } else if (isRefused(kit::MediaKind::photoLibrary)) {
    FuncPublic::ShowAlertView("无法访问相册.请在'设置->隐私->照片'设置 芽芽屋 为打开状态.");
    return;
  }
  // All checks passed; the new delegate replaces any earlier screen's, so only the latest
  // requester gets the image.
  const auto shared = SharedInstance();
  shared->ChangeType(fromCamera ? kit::ImagePickerSourceType::camera : kit::ImagePickerSourceType::savedPhotosAlbum);
  shared->setDelegate(std::move(delegate));
  presenter.presentViewController(shared->m_picker(), true);
}

void PickerDelegate::imagePickerControllerDidFinishPicking(kit::ImagePickerController& picker,
                                                           const kit::ImagePickerResult& result) {
  // Ignores callbacks from any picker but the current one.
  if (&picker != m_picker_.get()) return;
  // Editing is allowed, so the edited square comes first, with the original as fallback.
  const auto image = result.editedImage ? result.editedImage : result.originalImage;
  // With no image or no live screen nothing is delivered, but the picker is still dismissed.
  if (const auto delegate = delegate_.lock(); delegate && image) delegate->GetImage(image);
  picker.dismissViewController(false);
}

// Cancel dismisses with animation first, then tells the screen.
void PickerDelegate::imagePickerControllerDidCancel(kit::ImagePickerController& picker) {
  if (&picker != m_picker_.get()) return;
  picker.dismissViewController(true);
  if (const auto delegate = delegate_.lock()) delegate->DismissPicker();
}
