#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/ImagePickerController.h"
#include "kit/ui/MultiPhotoPickerController.h"

namespace kit {
class Image;
class ViewController;
}  // namespace kit

// The photos a form gathers, up to a limit, and how it picks more: an action sheet offers
// "从相册选择" (the multiple picker, for as many as are left) and "拍照" (the camera, or the library
// on a device without one), or an alert says the form is full. Picked photos join the form's and
// `changed` tells the form to show them. The form owns it; make it with std::make_shared, since
// the pickers and the sheet hold it weakly. Main thread only.
class PhotoPicking : public kit::MultiPhotoPickerControllerDelegate,
                     public kit::ImagePickerControllerDelegate,
                     public std::enable_shared_from_this<PhotoPicking> {
 public:
  using Photos = std::vector<std::shared_ptr<kit::Image>>;
  static constexpr const char* fromLibraryTitle = "从相册选择";
  static constexpr const char* cameraTitle = "拍照";
  static constexpr const char* tooManyPhotosMessage = "你最多只能发布9张照片";
  static constexpr const char* libraryDeniedMessage = "无法访问相册.请在'设置->隐私->照片'设置 芽芽屋 为打开状态.";
  static constexpr const char* cameraDeniedMessage = "无法访问系统相机.请在'设置->隐私->照片'设置 芽芽屋 为打开状态.";

  // Whether a refused permission is told in an alert before any picker opens, or left to the
  // picker, which then shows why it offers nothing.
  enum class Refusal { alertFirst, leftToPicker };

  PhotoPicking(std::size_t mostPhotos, Refusal refusal, std::function<void()> changed);
  ~PhotoPicking() override;

  const Photos& photos() const { return photos_; }
  bool isFull() const { return photos_.size() >= mostPhotos_; }
  // Adds photos up to the limit, leaving out missing ones.
  void add(const Photos& photos);
  // What the form holds now, e.g. what is left after deleting some.
  void setPhotos(Photos photos);

  // Offers the library and the camera, whose picker `form` presents; an alert when full.
  void offer(kit::ViewController& form);

  void multiPhotoPickerControllerDidFinishPicking(kit::MultiPhotoPickerController& picker,
                                                  const std::vector<kit::PickedPhoto>& photos) override;
  void multiPhotoPickerControllerDidCancel(kit::MultiPhotoPickerController& picker) override;
  void imagePickerControllerDidFinishPicking(kit::ImagePickerController& picker,
                                             const kit::ImagePickerResult& result) override;
  void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

 private:
  void openLibrary();
  void openCamera();
  void present(std::shared_ptr<kit::ViewController> picker);
  // Whether the picker is the one opened here: another's outcome is not this form's photos.
  bool closeIfOwn(const kit::ViewController& picker);

  std::size_t mostPhotos_;
  Refusal refusal_;
  std::function<void()> changed_;
  Photos photos_;
  std::weak_ptr<kit::ViewController> form_;
  std::shared_ptr<kit::ViewController> openPicker_;
};
