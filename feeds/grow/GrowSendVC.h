#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "feeds/grow/GrowEntry.h"
#include "kit/foundation/Result.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "widgets/PhotoPicking.h"

namespace kit {
class Button;
class Label;
class MoviePlayerViewController;
class View;
}  // namespace kit
class GrowMorePanel;
class UploadBatch;
class XMTextView;

// The growth composer: a text with up to nine photos, or a text with one recorded video, and the
// child's height and weight. On "发送" the entry is checked, its files go to the object store,
// and only then is the record posted, stored and announced to the feed.
class GrowSendVC : public BaseViewController,
                   public kit::ScrollViewDelegate,
                   public kit::TextViewDelegate,
                   public kit::TextFieldDelegate {
 public:
  using Photos = PhotoPicking::Photos;
  static constexpr std::size_t mostPhotos = 9;
  static constexpr int photoTagBase = 100;
  static constexpr const char* sendTitle = "发送";
  static constexpr const char* publishedMessage = "发布成功";
  static constexpr const char* uploadFailedMessage = "图片上传失败，请重新上传";
  static constexpr const char* tooManyPhotosMessage = PhotoPicking::tooManyPhotosMessage;
  static constexpr const char* libraryDeniedMessage = PhotoPicking::libraryDeniedMessage;
  static constexpr const char* cameraDeniedMessage = PhotoPicking::cameraDeniedMessage;

  GrowSendVC();
  ~GrowSendVC() override;

  // Set by the opener before the push: 0 text and photos, 1 a recorded video with its still.
  void setFlag(int flag) { flag_ = flag; }
  void setVideoPath(std::string path) { videoPath_ = std::move(path); }
  void setImgPath(std::string path) { imgPath_ = std::move(path); }
  int flag() const { return flag_; }
  const std::string& videoPath() const { return videoPath_; }
  const std::string& imgPath() const { return imgPath_; }

  void viewDidLoad() override;

  const Photos& piclist() const { return picking_->photos(); }
  const std::shared_ptr<XMTextView>& txContent() const { return txContent_; }
  const std::shared_ptr<kit::Label>& counter() const { return counter_; }
  const std::shared_ptr<kit::View>& photoGrid() const { return photoGrid_; }
  const std::shared_ptr<kit::Button>& addTile() const { return addTile_; }
  const std::shared_ptr<GrowMorePanel>& morePanel() const { return morePanel_; }
  const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
  bool isSynced() const { return class_ == 1; }
  // Adds photos as a picker does, up to the limit.
  void addPhotos(const Photos& photos);

  void clickImage();
  void clickPhotoList(std::size_t index);
  void clickVideo();
  void clickMore();
  void clickTongBu();
  void clickSubmit();
  void hideInputView();

  void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;
  void textViewDidChange(kit::TextView& textView) override;
  void textFieldDidBeginEditing(kit::TextField& textField) override;
  void textFieldDidEndEditing(kit::TextField& textField) override;

 private:
  void showGrawView();
  void showAddTile(double side);
  void showImageList();
  void layoutLowerSection();
  GrowEntry currentEntry() const;
  void submitData(const std::vector<std::string>& reslist);
  void uploaded(const kit::Result<std::vector<std::string>>& keys);

  int flag_ = 0;
  std::string videoPath_;
  std::string imgPath_;
  // The photos of a photo entry; shows them again on each change.
  std::shared_ptr<PhotoPicking> picking_;
  int class_ = 0;
  // The entry being sent, as it was checked; one at a time.
  GrowEntry sending_;
  bool isSending_ = false;
  // The uploads of the entry being sent; a new one cancels the last.
  std::unique_ptr<UploadBatch> uploads_;
  std::shared_ptr<kit::MoviePlayerViewController> moviePlayer_;
  std::shared_ptr<kit::ScrollView> scrollView_;
  std::shared_ptr<XMTextView> txContent_;
  std::shared_ptr<kit::Label> counter_;
  std::shared_ptr<kit::View> photoGrid_;
  std::shared_ptr<kit::Button> addTile_;
  std::shared_ptr<GrowMorePanel> morePanel_;
};
