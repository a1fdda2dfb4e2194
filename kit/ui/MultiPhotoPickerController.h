#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "kit/ui/ViewController.h"
#include "kit/ui/photos/PickOrder.h"
#include "kit/ui/photos/PictureLoader.h"

namespace kit {

class Image;
class MultiPhotoPickerController;
class PhotoGridView;
class ModalTopBar;

struct PickedPhoto {
  std::filesystem::path file;
  std::shared_ptr<Image> image;  // the full picture
};

// The picker never dismisses itself: its presenter does, when it hears the outcome.
class MultiPhotoPickerControllerDelegate {
 public:
  virtual ~MultiPhotoPickerControllerDelegate() = default;
  // In the order picked; a file that no longer reads as a picture is left out.
  virtual void multiPhotoPickerControllerDidFinishPicking(MultiPhotoPickerController& picker,
                                                          const std::vector<PickedPhoto>& photos);
  virtual void multiPhotoPickerControllerDidCancel(MultiPhotoPickerController& picker);
};

// Picks up to a number of pictures from the camera roll; each picked tile shows its place in
// the order. With a limit of 0 nothing can be picked and only cancel leads out. Behind the photo
// library's permission, asked for on appearing when not yet asked.
class MultiPhotoPickerController final : public ViewController {
 public:
  explicit MultiPhotoPickerController(int maximumNumberOfSelection);

  int maximumNumberOfSelection() const { return static_cast<int>(order_.limit()); }
  void setDelegate(std::weak_ptr<MultiPhotoPickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // The library files picked so far, in order.
  std::vector<std::filesystem::path> pickedFiles() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  void showLibrary();
  void toggle(std::size_t index);
  void refreshDoneButton();
  void tapCancel();
  void tapDone();

  PickOrder order_;
  std::weak_ptr<MultiPhotoPickerControllerDelegate> delegate_;
  std::shared_ptr<ModalTopBar> bar_;
  std::shared_ptr<View> content_;
  std::shared_ptr<PhotoGridView> grid_;
  PictureLoader loader_{"kit.multi-photo-picker"};
  bool loading_ = false;
};

}  // namespace kit
