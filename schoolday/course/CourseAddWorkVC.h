#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "kit/foundation/NotificationOf.h"
#include "kit/foundation/Result.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextView.h"
#include "schoolday/course/CourseWork.h"
#include "widgets/PhotoPicking.h"

namespace kit {
class Button;
struct Notification;
class View;
}  // namespace kit
class PhotoShowVC;
class UploadBatch;
class XMTextView;

// "亲子任务": answers one task with a text and up to nine photos, which are uploaded before the
// answer is posted.
class CourseAddWorkVC : public BaseViewController, public kit::TextViewDelegate, public kit::ScrollViewDelegate {
 public:
  // Posted after an answer is stored, with the task's row number.
  static constexpr kit::NotificationOf<int> homeWorkNotification{"NotiHomeWork"};
  static constexpr const char* photoFolder = "k-course";
  static constexpr std::size_t mostPhotos = 9;
  static constexpr int photoTagBase = 100;
  static constexpr double keyboardSlideDuration = 0.3;

  // How far the screen slides up while the answer is typed: only a form whose content reaches
  // within 100 points of the bottom of `visibleHeight` moves, by 236 points less what the content
  // leaves free below itself.
  static double keyboardLift(double contentHeight, double visibleHeight);

  CourseAddWorkVC();
  ~CourseAddWorkVC() override;

  void setMdic(CourseWork mdic) { mdic_ = std::move(mdic); }
  void setIndx(int indx) { indx_ = indx; }

  void viewDidLoad() override;

  const PhotoPicking::Photos& piclist() const { return picking_->photos(); }
  const std::vector<std::string>& reslist() const { return reslist_; }
  const std::shared_ptr<XMTextView>& txContent() const { return txContent_; }
  // Adds photos as a picker does, for the flows that start elsewhere.
  void addPhotos(const PhotoPicking::Photos& photos);

  void clickAddImage();
  // Opens the pager on the photo at `index`, where photos can be deleted.
  void clickPhotoList(int index);
  void clickSubmit();
  // Ends editing and slides the screen back.
  void keyboardHide();

  void textViewDidBeginEditing(kit::TextView& textView) override;
  void textViewDidEndEditing(kit::TextView& textView) override;
  // Return ends editing instead of adding a line.
  bool textView(kit::TextView& textView, kit::TextRange range, const std::string& text) override;
  void scrollViewWillBeginDecelerating(kit::ScrollView& scrollView) override;

 private:
  void setupView();
  void showImageList();
  // Takes the photos left from the pager this form opened.
  void clickTuImage(const std::shared_ptr<PhotoShowVC>& pager);
  void slide(double lift);
  void photosUploaded(kit::Result<std::vector<std::string>> keys);
  void submitData();

  std::optional<CourseWork> mdic_;
  int indx_ = 0;
  // The answer's photos; shows them again on each change.
  std::shared_ptr<PhotoPicking> picking_;
  std::vector<std::string> reslist_;
  // The photo uploads of the latest submission; a new one cancels the last.
  std::unique_ptr<UploadBatch> uploads_;
  std::weak_ptr<PhotoShowVC> openPager_;
  std::shared_ptr<kit::ScrollView> scroll_;
  std::shared_ptr<kit::View> box_;
  std::shared_ptr<kit::View> strip_;
  std::shared_ptr<kit::Button> submit_;
  std::shared_ptr<XMTextView> txContent_;
};
