#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "kit/foundation/Result.h"
#include "kit/ui/MultiPhotoPickerController.h"

namespace kit {
class Button;
class Image;
class KeyboardAvoidance;
class ScrollView;
class TextField;
class View;
}  // namespace kit
class UploadBatch;
class XMTextView;

// "意见反馈": a text with up to nine photos and a contact phone for the service. The photos are
// uploaded first, each cut to at most 500 KB; the form is posted once every upload of the same
// submission succeeded.
class FeedbackVC : public BaseViewController, public kit::MultiPhotoPickerControllerDelegate {
 public:
  static constexpr const char* photoFolder = "app-feedback";
  static constexpr std::size_t mostPhotos = 9;

  FeedbackVC();
  ~FeedbackVC() override;

  // Runs after a successful submission.
  std::function<void()> CallBack;

  void viewDidLoad() override;

  // The chosen photos, in order.
  const std::vector<std::shared_ptr<kit::Image>>& images() const { return images_; }
  // The object keys of the latest submission, in photo order.
  const std::vector<std::string>& imageUrlArray() const { return imageUrlArray_; }
  const std::shared_ptr<XMTextView>& textView() const { return textView_; }
  const std::shared_ptr<kit::TextField>& phoneNumberTf() const { return phoneNumberTf_; }
  const std::shared_ptr<kit::View>& collectionView() const { return collectionView_; }
  const std::shared_ptr<kit::Button>& submitBtn() const { return submitBtn_; }

  // Adds photos as the picker does, at most nine in all.
  void addPhotos(const std::vector<std::shared_ptr<kit::Image>>& photos);
  void deleteImage(int index);
  void openLibrary();
  // The "完成" over the keyboard.
  void resignKeyboard();
  void uploadRes();

  void multiPhotoPickerControllerDidFinishPicking(kit::MultiPhotoPickerController& picker,
                                                  const std::vector<kit::PickedPhoto>& photos) override;
  void multiPhotoPickerControllerDidCancel(kit::MultiPhotoPickerController& picker) override;

 private:
  void buildForm();
  // Rebuilds the photo grid, then relayout().
  void reloadGrid();
  // The text view grows with its text; the grid, the phone row and the button follow it.
  void relayout();
  void photosUploaded(kit::Result<std::vector<std::string>> keys);
  void updateApi();

  std::vector<std::shared_ptr<kit::Image>> images_;
  std::vector<std::string> imageUrlArray_;
  // The photo uploads of the latest submission; a new one cancels the last.
  std::unique_ptr<UploadBatch> uploads_;
  std::shared_ptr<kit::ViewController> openPicker_;
  std::shared_ptr<kit::ScrollView> bgScrollView_;
  std::shared_ptr<XMTextView> textView_;
  std::shared_ptr<kit::View> collectionView_;
  std::shared_ptr<kit::View> phoneNumberView_;
  std::shared_ptr<kit::TextField> phoneNumberTf_;
  std::shared_ptr<kit::Button> submitBtn_;
  std::unique_ptr<kit::KeyboardAvoidance> keyboardAvoidance_;
};
