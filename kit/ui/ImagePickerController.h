#pragma once

#include <filesystem>
#include <memory>

#include "kit/ui/ViewController.h"

namespace kit {

class DispatchQueue;
class Image;
class ImagePickerController;
class PhotoGridView;
class PhotoReviewView;
class ModalTopBar;

// savedPhotosAlbum and photoLibrary both show the camera roll here.
enum class ImagePickerSourceType { photoLibrary, camera, savedPhotosAlbum };

struct ImagePickerResult {
  std::shared_ptr<Image> originalImage;
  std::shared_ptr<Image> editedImage;  // the square kept, when editing is allowed
  std::filesystem::path file;          // the library file picked; empty for a new photo
};

// The picker never dismisses itself: its presenter does, when it hears the outcome.
class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  virtual void imagePickerControllerDidFinishPicking(ImagePickerController& picker, const ImagePickerResult& result);
  virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

// Takes one picture with the camera or picks one from the photo library, behind the source's
// permission: a permission not yet asked for is asked on appearing, and a refused one shows why
// nothing is offered. With editing allowed the person places a square over the picture first.
// Pictures are decoded, drawn and cropped on a serial queue.
class ImagePickerController final : public ViewController {
 public:
  static constexpr int shutterButtonTag = 7301;
  // Shown when a library file no longer reads as a picture; the picker stays as it was.
  static constexpr const char* unreadablePictureMessage = "无法读取这张照片";
  static constexpr int cameraPixelWidth = 960;
  static constexpr int cameraPixelHeight = 1280;

  ImagePickerController();
  ~ImagePickerController() override;

  static bool isSourceTypeAvailable(ImagePickerSourceType type);

  ImagePickerSourceType sourceType() const { return sourceType_; }
  // Takes effect when the picker next appears.
  void setSourceType(ImagePickerSourceType type) { sourceType_ = type; }
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
  void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // Camera only: takes the picture now, as the shutter button does.
  void takePicture();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  enum class Stage { waiting, locked, source, review };

  bool usesCamera() const { return sourceType_ == ImagePickerSourceType::camera; }
  void showSource();
  void showLocked();
  void showLibrary();
  void showCamera();
  void review(std::shared_ptr<Image> picture, std::filesystem::path file);
  void pickLibraryPicture(std::size_t index);
  void tapLeft();
  void tapRight();
  void finish(std::shared_ptr<Image> original, std::shared_ptr<Image> edited, std::filesystem::path file);
  void replaceContent(std::shared_ptr<View> content);
  Rect contentFrame();

  ImagePickerSourceType sourceType_ = ImagePickerSourceType::photoLibrary;
  bool allowsEditing_ = false;
  std::weak_ptr<ImagePickerControllerDelegate> delegate_;
  Stage stage_ = Stage::waiting;
  bool busy_ = false;  // a picture is being made or loaded
  std::shared_ptr<DispatchQueue> queue_;
  std::shared_ptr<ModalTopBar> bar_;
  std::shared_ptr<View> content_;
  std::shared_ptr<PhotoGridView> grid_;
  std::shared_ptr<PhotoReviewView> review_;
  std::filesystem::path reviewedFile_;
};

}  // namespace kit
