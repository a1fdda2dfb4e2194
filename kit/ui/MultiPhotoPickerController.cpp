/*
 * Photo picker sheet. viewDidLoad builds the top bar. The first viewWillAppear asks for
 * photo-library access, then fills the area under the bar with either a locked message or a
 * PhotoGridView fed from the library. Taps toggle picks through order_, which was built from the
 * constructor's count, and every tile's number is then refreshed. Done loads each picked file
 * through loader_ and hands the decoded pictures to the delegate. While that runs, loading_ blocks
 * further toggles and a second Done.
 */
#include "kit/ui/MultiPhotoPickerController.h"

#include <string>
#include <utility>

#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImagePickerController.h"
#include "kit/ui/ModalTopBar.h"
#include "kit/ui/Toast.h"
#include "kit/ui/photos/AccessLockedLabel.h"
#include "kit/ui/photos/MediaAccess.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoLibrary.h"
#include "kit/ui/photos/PhotoTile.h"

namespace kit {

void MultiPhotoPickerControllerDelegate::multiPhotoPickerControllerDidFinishPicking(MultiPhotoPickerController&,
                                                                                    const std::vector<PickedPhoto>&) {}
void MultiPhotoPickerControllerDelegate::multiPhotoPickerControllerDidCancel(MultiPhotoPickerController&) {}

MultiPhotoPickerController::MultiPhotoPickerController(int maximumNumberOfSelection)
    : order_(maximumNumberOfSelection) {}

std::vector<std::filesystem::path> MultiPhotoPickerController::pickedFiles() const {
  std::vector<std::filesystem::path> files;
  // Until access is granted, and after it is refused, there is no grid and so no picked files.
  if (!grid_) return files;
  // order_.picked() yields grid indices, which are mapped to file paths through the grid's picture
  // list.
  for (const auto index : order_.picked()) files.push_back(grid_->pictures()[index]);
  return files;
}

void MultiPhotoPickerController::viewDidLoad() {
  auto root = view();
  root->setBackgroundColor(Color::whiteColor());
  bar_ = std::make_shared<ModalTopBar>(root->bounds().width(), "相机胶卷");
  bar_->leftButton()->setTitle("取消");
  bar_->leftButton()->setHidden(false);
  bar_->leftButton()->addTarget(bindWeak(this, &MultiPhotoPickerController::tapCancel), ControlEvent::touchUpInside);
  bar_->rightButton()->addTarget(bindWeak(this, &MultiPhotoPickerController::tapDone), ControlEvent::touchUpInside);
  root->addSubview(bar_);
  refreshDoneButton();
}

void MultiPhotoPickerController::viewWillAppear(bool) {
  // content_ is only set by the access callback, so later appearances do not ask again. The
  // callback checks content_ too, in case two requests were made before either answered.
  if (content_) return;
  MediaAccess::requestAccess(MediaKind::photoLibrary, [weak = weakSelf(this)](bool granted) {
    const auto self = weak.lock();
    if (!self || self->content_) return;
    const Rect area = self->view()->bounds();
    // Content fills the view below the fixed 64-point bar.
    const Rect below{0, ModalTopBar::height, area.width(), area.height() - ModalTopBar::height};
    if (!granted) {
      self->content_ = makeAccessLockedLabel(below, MediaKind::photoLibrary);
      self->view()->addSubview(self->content_);
      return;
    }
    self->grid_ = std::make_shared<PhotoGridView>(below);
    self->content_ = self->grid_;
    self->view()->addSubview(self->content_);
    self->showLibrary();
  });
}

void MultiPhotoPickerController::showLibrary() {
  grid_->setOnTap([weak = weakSelf(this)](std::size_t index) {
    if (const auto self = weak.lock()) self->toggle(index);
  });
  PhotoLibrary::loadPictures([weak = weakSelf(this)](auto pictures) {
    const auto self = weak.lock();
    if (self) self->grid_->setPictures(std::move(pictures));
  });
}

void MultiPhotoPickerController::toggle(std::size_t index) {
  // Toggles are ignored while Done is loading and when order_ refuses them. Otherwise every tile
  // takes its number from order_ again, so any tile whose number changed is updated.
  if (loading_ || !order_.toggle(index)) return;
  for (std::size_t tile = 0; tile < grid_->pictures().size(); ++tile) {
    grid_->tile(tile)->setPickNumber(order_.numberOf(tile));
  }
  refreshDoneButton();
}

void MultiPhotoPickerController::refreshDoneButton() {
  const auto& done = bar_->rightButton();
  const auto count = order_.picked().size();
  // Example: three picks give "完成(3)". The button stays visible but is disabled with no picks or
  // while loading.
  done->setTitle(count == 0 ? std::string("完成") : "完成(" + std::to_string(count) + ")");
  done->setHidden(false);
  done->setEnabled(count > 0 && !loading_);
}

void MultiPhotoPickerController::tapCancel() {
  if (const auto delegate = delegate_.lock()) delegate->multiPhotoPickerControllerDidCancel(*this);
}

void MultiPhotoPickerController::tapDone() {
  auto files = pickedFiles();
  if (files.empty() || loading_) return;
  loading_ = true;
  refreshDoneButton();
  // The loader answers in the order asked, so the pictures arrive in the order picked.
  auto photos = std::make_shared<std::vector<PickedPhoto>>();
  // remaining counts the answers still due, and whichever answer brings it to zero finishes the
  // job. A null picture is skipped but still counted. Example: with 3 asked and 1 unreadable, the
  // delegate gets 2 pictures and the toast is shown.
  auto remaining = std::make_shared<std::size_t>(files.size());
  const std::size_t asked = files.size();
  for (auto& file : files) {
    // Results collect in state shared by the callbacks, not held by the controller. If the
    // controller is gone by the last answer, that callback returns without notifying anyone.
    loader_.load(file, 0, [weak = weakSelf(this), photos, remaining, asked, file](std::shared_ptr<Image> picture) {
      if (picture) photos->push_back({file, std::move(picture)});
      if (--*remaining > 0) return;
      const auto self = weak.lock();
      if (!self) return;
      self->loading_ = false;
      self->refreshDoneButton();
      if (photos->size() < asked) Toast::show(ImagePickerController::unreadablePictureMessage);
      if (const auto delegate = self->delegate_.lock()) {
        delegate->multiPhotoPickerControllerDidFinishPicking(*self, *photos);
      }
    });
  }
}

}  // namespace kit
