#pragma once

#include <memory>

#include "kit/ui/ImagePickerController.h"

namespace kit {
class Image;
class ViewController;
}  // namespace kit

// A screen that asks the shared picker for an avatar.
class PickerInfoDelegae {
 public:
  virtual ~PickerInfoDelegae() = default;
  virtual void GetImage(const std::shared_ptr<kit::Image>& image) { (void)image; }
  virtual void DismissPicker() {}
};

// The avatar picker the profile editors share: the picked (edited) square goes to the screen that
// asked last, which is held weakly, so a screen that is gone is never called.
class PickerDelegate final : public kit::ImagePickerControllerDelegate,
                             public std::enable_shared_from_this<PickerDelegate> {
 public:
  static std::shared_ptr<PickerDelegate> SharedInstance();

  // A new picker for `type`, with editing allowed and this instance as its delegate.
  void ChangeType(kit::ImagePickerSourceType type);
  const std::shared_ptr<kit::ImagePickerController>& m_picker() const { return m_picker_; }
  void setDelegate(std::weak_ptr<PickerInfoDelegae> delegate) { delegate_ = std::move(delegate); }

  // The "修改头像" sheet over `screen`, whose choice goes on to pickAvatar.
  static void showAvatarSheet(kit::ViewController& screen, std::weak_ptr<PickerInfoDelegae> delegate);
  // The avatar sheet's road: checks the source's permission (and the camera) with the messages
  // of the profile editors, then presents the picker over `presenter` for `delegate`.
  static void pickAvatar(bool fromCamera, kit::ViewController& presenter, std::weak_ptr<PickerInfoDelegae> delegate);

  void imagePickerControllerDidFinishPicking(kit::ImagePickerController& picker,
                                             const kit::ImagePickerResult& result) override;
  void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

 private:
  std::shared_ptr<kit::ImagePickerController> m_picker_;
  std::weak_ptr<PickerInfoDelegae> delegate_;
};
