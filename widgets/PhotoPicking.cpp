#include "widgets/PhotoPicking.h"

#include <optional>
#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/photos/MediaAccess.h"
#include "widgets/QAlert.h"

namespace {

bool isRefused(kit::MediaKind kind) {
  const auto status = kit::MediaAccess::status(kind);
  return status == kit::AuthorizationStatus::restricted || status == kit::AuthorizationStatus::denied;
}

}  // namespace

PhotoPicking::PhotoPicking(std::size_t mostPhotos, Refusal refusal, std::function<void()> changed)
    : mostPhotos_(mostPhotos), refusal_(refusal), changed_(std::move(changed)) {}

PhotoPicking::~PhotoPicking() = default;

void PhotoPicking::add(const Photos& photos) {
  for (const auto& photo : photos) {
    if (photo && !isFull()) photos_.push_back(photo);
  }
  changed_();
}

void PhotoPicking::setPhotos(Photos photos) {
  photos_ = std::move(photos);
  changed_();
}

void PhotoPicking::offer(kit::ViewController& form) {
  if (isFull()) {
    FuncPublic::ShowAlertView(tooManyPhotosMessage);
    return;
  }
  form_ = form.weak_from_this();
  QAlert::showActionSheetWithTitle(std::nullopt, "取消", {fromLibraryTitle, cameraTitle},
                                   [weak = weak_from_this()](int index) {
                                     const auto picking = weak.lock();
                                     if (!picking) return;
                                     if (index == 0) picking->openLibrary();
                                     if (index == 1) picking->openCamera();
                                   });
}

void PhotoPicking::openLibrary() {
  if (refusal_ == Refusal::alertFirst && isRefused(kit::MediaKind::photoLibrary)) {
    FuncPublic::ShowAlertView(libraryDeniedMessage);
    return;
  }
  auto picker = std::make_shared<kit::MultiPhotoPickerController>(static_cast<int>(mostPhotos_ - photos_.size()));
  picker->setDelegate(std::weak_ptr<kit::MultiPhotoPickerControllerDelegate>(shared_from_this()));
  present(std::move(picker));
}

void PhotoPicking::openCamera() {
  if (refusal_ == Refusal::alertFirst && isRefused(kit::MediaKind::camera)) {
    FuncPublic::ShowAlertView(cameraDeniedMessage);
    return;
  }
  auto picker = std::make_shared<kit::ImagePickerController>();
  picker->setSourceType(kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::camera)
                            ? kit::ImagePickerSourceType::camera
                            : kit::ImagePickerSourceType::photoLibrary);
  picker->setDelegate(std::weak_ptr<kit::ImagePickerControllerDelegate>(shared_from_this()));
  present(std::move(picker));
}

void PhotoPicking::present(std::shared_ptr<kit::ViewController> picker) {
  const auto form = form_.lock();
  if (!form) return;
  openPicker_ = picker;
  form->presentViewController(std::move(picker), true);
}

bool PhotoPicking::closeIfOwn(const kit::ViewController& picker) {
  if (openPicker_.get() != &picker) return false;
  openPicker_.reset();
  if (const auto form = form_.lock()) form->dismissViewController(true);
  return true;
}

void PhotoPicking::multiPhotoPickerControllerDidFinishPicking(kit::MultiPhotoPickerController& picker,
                                                              const std::vector<kit::PickedPhoto>& photos) {
  if (!closeIfOwn(picker)) return;
  Photos images;
  for (const auto& photo : photos) images.push_back(photo.image);
  add(images);
}

void PhotoPicking::multiPhotoPickerControllerDidCancel(kit::MultiPhotoPickerController& picker) { closeIfOwn(picker); }

void PhotoPicking::imagePickerControllerDidFinishPicking(kit::ImagePickerController& picker,
                                                         const kit::ImagePickerResult& result) {
  if (closeIfOwn(picker)) add({result.originalImage});
}

void PhotoPicking::imagePickerControllerDidCancel(kit::ImagePickerController& picker) { closeIfOwn(picker); }
