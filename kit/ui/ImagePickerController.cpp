#include "kit/ui/ImagePickerController.h"

#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/CameraScene.h"
#include "kit/ui/ModalTopBar.h"
#include "kit/ui/Toast.h"
#include "kit/ui/photos/AccessLockedLabel.h"
#include "kit/ui/photos/CameraPreviewView.h"
#include "kit/ui/photos/MediaAccess.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoLibrary.h"
#include "kit/ui/photos/PhotoReviewView.h"
#include "kit/ui/photos/SquareCrop.h"

namespace kit {
namespace {

constexpr double kShutterBandHeight = 110;
constexpr double kShutterSide = 66;

void setBarButton(Button& button, const char* title) {
  button.setTitle(title);
  button.setHidden(false);
}

}  // namespace

void ImagePickerControllerDelegate::imagePickerControllerDidFinishPicking(ImagePickerController&,
                                                                          const ImagePickerResult&) {}
void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController&) {}

ImagePickerController::ImagePickerController() : queue_(DispatchQueue::serial("kit.image-picker")) {}

ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
  return type != ImagePickerSourceType::camera || MediaAccess::isCameraAvailable();
}

void ImagePickerController::viewDidLoad() {
  auto root = view();
  root->setBackgroundColor(Color::whiteColor());
  bar_ = std::make_shared<ModalTopBar>(root->bounds().width(), "");
  bar_->leftButton()->addTarget(bindWeak(this, &ImagePickerController::tapLeft), ControlEvent::touchUpInside);
  bar_->rightButton()->addTarget(bindWeak(this, &ImagePickerController::tapRight), ControlEvent::touchUpInside);
  root->addSubview(bar_);
}

void ImagePickerController::viewWillAppear(bool) { showSource(); }

Rect ImagePickerController::contentFrame() {
  const Rect area = view()->bounds();
  return {0, ModalTopBar::height, area.width(), area.height() - ModalTopBar::height};
}

void ImagePickerController::replaceContent(std::shared_ptr<View> content) {
  if (content_) content_->removeFromSuperview();
  content_ = std::move(content);
  grid_.reset();
  review_.reset();
  if (content_) view()->addSubview(content_);
}

void ImagePickerController::showSource() {
  stage_ = Stage::waiting;
  busy_ = false;
  reviewedFile_.clear();
  replaceContent(nullptr);
  bar_->titleLabel()->setText(usesCamera() ? "拍照" : "照片");
  setBarButton(*bar_->leftButton(), "取消");
  bar_->rightButton()->setHidden(true);
  if (!isSourceTypeAvailable(sourceType_)) {
    showLocked();
    return;
  }
  MediaAccess::requestAccess(usesCamera() ? MediaKind::camera : MediaKind::photoLibrary,
                             [weak = weakSelf(this)](bool granted) {
                               const auto self = weak.lock();
                               if (!self || self->stage_ != Stage::waiting) return;
                               if (!granted) {
                                 self->showLocked();
                               } else if (self->usesCamera()) {
                                 self->showCamera();
                               } else {
                                 self->showLibrary();
                               }
                             });
}

void ImagePickerController::showLocked() {
  stage_ = Stage::locked;
  replaceContent(makeAccessLockedLabel(contentFrame(), usesCamera() ? MediaKind::camera : MediaKind::photoLibrary));
}

void ImagePickerController::showLibrary() {
  stage_ = Stage::source;
  auto grid = std::make_shared<PhotoGridView>(contentFrame());
  grid->setOnTap([weak = weakSelf(this)](std::size_t index) {
    if (const auto self = weak.lock()) self->pickLibraryPicture(index);
  });
  replaceContent(grid);
  grid_ = grid;
  PhotoLibrary::loadPictures([weakGrid = std::weak_ptr<PhotoGridView>(grid)](auto pictures) {
    if (const auto shown = weakGrid.lock()) shown->setPictures(std::move(pictures));
  });
}

void ImagePickerController::showCamera() {
  stage_ = Stage::source;
  const Rect area = contentFrame();
  auto camera = std::make_shared<View>(area);
  camera->setBackgroundColor(Color::blackColor());
  camera->addSubview(std::make_shared<CameraPreviewView>(Rect{0, 0, area.width(), area.height() - kShutterBandHeight}));
  auto shutter = std::make_shared<Button>(Rect{(area.width() - kShutterSide) / 2,
                                               area.height() - (kShutterBandHeight + kShutterSide) / 2, kShutterSide,
                                               kShutterSide});
  shutter->setTag(shutterButtonTag);
  shutter->setBackgroundColor(Color::whiteColor());
  shutter->setCornerRadius(kShutterSide / 2);
  shutter->setBorderWidth(4);
  shutter->setBorderColor(Color::rgb(180, 180, 180));
  shutter->addTarget(bindWeak(this, &ImagePickerController::takePicture), ControlEvent::touchUpInside);
  camera->addSubview(shutter);
  replaceContent(camera);
}

void ImagePickerController::takePicture() {
  if (!usesCamera() || stage_ != Stage::source || busy_) return;
  busy_ = true;
  const double now = RunLoop::main().clock()->now();
  queue_->async([weak = weakSelf(this), now] {
    auto picture = CameraScene::image({double{cameraPixelWidth}, double{cameraPixelHeight}}, now);
    dispatchMain([weak, picture = std::move(picture)]() mutable {
      const auto self = weak.lock();
      if (!self || self->stage_ != Stage::source) return;
      self->busy_ = false;
      self->review(std::move(picture), {});
    });
  });
}

void ImagePickerController::pickLibraryPicture(std::size_t index) {
  if (stage_ != Stage::source || busy_ || !grid_ || index >= grid_->pictures().size()) return;
  busy_ = true;
  auto file = grid_->pictures()[index];
  queue_->async([weak = weakSelf(this), file = std::move(file)]() mutable {
    auto picture = Image::fromFile(file.string());
    dispatchMain([weak, picture = std::move(picture), file = std::move(file)]() mutable {
      const auto self = weak.lock();
      if (!self || self->stage_ != Stage::source) return;
      self->busy_ = false;
      if (!picture) {
        Toast::show(unreadablePictureMessage);
        return;
      }
      if (self->allowsEditing_) {
        self->review(std::move(picture), std::move(file));
      } else {
        self->finish(std::move(picture), nullptr, std::move(file));
      }
    });
  });
}

void ImagePickerController::review(std::shared_ptr<Image> picture, std::filesystem::path file) {
  stage_ = Stage::review;
  reviewedFile_ = std::move(file);
  auto reviewed = std::make_shared<PhotoReviewView>(contentFrame(), std::move(picture), allowsEditing_);
  replaceContent(reviewed);
  review_ = reviewed;
  setBarButton(*bar_->leftButton(), usesCamera() ? "重拍" : "取消");
  setBarButton(*bar_->rightButton(), allowsEditing_ ? "选取" : "使用照片");
}

void ImagePickerController::tapLeft() {
  if (stage_ == Stage::review) {
    showSource();
    return;
  }
  if (const auto delegate = delegate_.lock()) delegate->imagePickerControllerDidCancel(*this);
}

void ImagePickerController::tapRight() {
  if (stage_ != Stage::review || busy_ || !review_) return;
  auto original = review_->picture();
  if (!review_->crops()) {
    finish(std::move(original), nullptr, reviewedFile_);
    return;
  }
  busy_ = true;
  queue_->async([weak = weakSelf(this), original = std::move(original), position = review_->cropPosition()]() mutable {
    auto edited = cropToSquare(*original, position);
    dispatchMain([weak, original = std::move(original), edited = std::move(edited)]() mutable {
      const auto self = weak.lock();
      if (!self || self->stage_ != Stage::review) return;
      self->busy_ = false;
      self->finish(std::move(original), std::move(edited), self->reviewedFile_);
    });
  });
}

void ImagePickerController::finish(std::shared_ptr<Image> original, std::shared_ptr<Image> edited,
                                   std::filesystem::path file) {
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  delegate->imagePickerControllerDidFinishPicking(*this, {std::move(original), std::move(edited), std::move(file)});
}

}  // namespace kit
