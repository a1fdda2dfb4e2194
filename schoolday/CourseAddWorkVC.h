#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "kit/ui/ImagePickerController.h"
#include "kit/ui/MultiPhotoPickerController.h"
#include "schoolday/AnswerSubmission.h"
#include "schoolday/CourseWork.h"

namespace kit {
class Button;
class Image;
class ScrollView;
class View;
}  // namespace kit
class XMTextView;

// "亲子任务": answers one task with a text and up to nine photos, which are uploaded before the
// answer is posted.
class CourseAddWorkVC : public BaseViewController,
                        public kit::MultiPhotoPickerControllerDelegate,
                        public kit::ImagePickerControllerDelegate {
 public:
  // Posted after an answer is stored, with the task's row number (an int).
  static constexpr const char* homeWorkNotification = "NotiHomeWork";
  static constexpr const char* photoFolder = "k-course";
  static constexpr std::size_t mostPhotos = 9;
  static constexpr int photoTagBase = 100;

  CourseAddWorkVC();

  void setMdic(CourseWork mdic) { mdic_ = std::move(mdic); }
  void setIndx(int indx) { indx_ = indx; }

  void viewDidLoad() override;

  const std::vector<std::shared_ptr<kit::Image>>& piclist() const { return piclist_; }
  const std::vector<std::string>& reslist() const { return reslist_; }
  const std::shared_ptr<XMTextView>& txContent() const { return txContent_; }
  // Adds photos as a picker does, for the flows that start elsewhere.
  void addPhotos(const std::vector<std::shared_ptr<kit::Image>>& photos);

  void clickAddImage();
  void clickSubmit();

  void multiPhotoPickerControllerDidFinishPicking(kit::MultiPhotoPickerController& picker,
                                                  const std::vector<kit::PickedPhoto>& photos) override;
  void multiPhotoPickerControllerDidCancel(kit::MultiPhotoPickerController& picker) override;
  void imagePickerControllerDidFinishPicking(kit::ImagePickerController& picker,
                                             const kit::ImagePickerResult& result) override;
  void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

 private:
  void setupView();
  void showImageList();
  void clickPhotoList(int index);
  void openLibrary();
  void openCamera();
  void uploadPhotos(int submission);
  void submitData();
  void uploadFailed();
  // Whether the picker is the one this form opened: others' outcomes are not this form's photos.
  bool isOwnPicker(const kit::ViewController& picker) const;

  std::optional<CourseWork> mdic_;
  int indx_ = 0;
  std::vector<std::shared_ptr<kit::Image>> piclist_;
  std::vector<std::string> reslist_;
  AnswerSubmission submission_;
  std::shared_ptr<kit::ViewController> openPicker_;
  std::shared_ptr<kit::ScrollView> scroll_;
  std::shared_ptr<kit::View> box_;
  std::shared_ptr<kit::View> strip_;
  std::shared_ptr<kit::Button> submit_;
  std::shared_ptr<XMTextView> txContent_;
};
