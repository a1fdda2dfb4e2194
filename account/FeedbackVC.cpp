#include "account/FeedbackVC.h"

#include <optional>
#include <string>

#include "account/PasswordForm.h"
#include "core/api/PmrApi.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/UploadBatch.h"
#include "core/text/ObjectForKey.h"
#include "home/FormKeyboard.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/InputAccessoryBar.h"
#include "kit/ui/KeyboardAvoidance.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Toast.h"
#include "widgets/PhotoUploads.h"
#include "widgets/XMTextView.h"

namespace {

constexpr kit::Color kBackground = kit::Color::rgb(243, 243, 243);
constexpr kit::Color kLabelColor = kit::Color::rgb(88, 88, 88);
constexpr double kGridInset = 10;
constexpr double kGap = 15;

double tileSide() { return (kit::Device::screenWidth() - 2 * kGridInset) / 3; }

double doneBarHeight() { return PasswordForm::isNarrowScreen() ? 35.2 : 38.4; }

}  // namespace

FeedbackVC::FeedbackVC() { setTitle("意见反馈"); }

FeedbackVC::~FeedbackVC() {
  if (textView_) textView_->removeScrollObserver(this);
}

void FeedbackVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  buildForm();
  reloadGrid();
  hideKeyboardOnTap(view());
  textView_->addContentSizeObserver(this, [this](kit::ScrollView&) { relayout(); });
  keyboardAvoidance_ = std::make_unique<kit::KeyboardAvoidance>(bgScrollView_);
}

void FeedbackVC::buildForm() {
  const double w = kit::Device::screenWidth();
  const double rowh = PasswordForm::rowHeight();
  const bool narrow = PasswordForm::isNarrowScreen();
  bgScrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, w, kit::Device::screenHeight() - 64});
  bgScrollView_->setBackgroundColor(kBackground);
  bgScrollView_->setAlwaysBounceVertical(true);
  view()->addSubview(bgScrollView_);

  textView_ = std::make_shared<XMTextView>(kit::Rect{0, 0, w, 0.4 * w});
  textView_->setBackgroundColor(kit::Color::whiteColor());
  textView_->setPlaceholder("您的意见或建议...");
  textView_->setFont(kit::Font::system(14));
  textView_->setTextContainerInset({kGap, kGap, kGap, kGap});
  auto doneBar = std::make_shared<kit::InputAccessoryBar>(doneBarHeight());
  // Weakly: the text view owns its bar.
  doneBar->addButton("完成", [weak = kit::weakSelf(this)] {
    if (const auto form = weak.lock()) form->resignKeyboard();
  });
  textView_->setInputAccessoryView(std::move(doneBar));
  bgScrollView_->addSubview(textView_);

  collectionView_ = std::make_shared<kit::View>(kit::Rect{0, textView_->frame().maxY(), w, 0});
  collectionView_->setBackgroundColor(kit::Color::whiteColor());
  bgScrollView_->addSubview(collectionView_);

  phoneNumberView_ = std::make_shared<kit::View>(kit::Rect{0, 0, w, rowh});
  phoneNumberView_->setBackgroundColor(kit::Color::whiteColor());
  bgScrollView_->addSubview(phoneNumberView_);
  FuncPublic::createLabel(phoneNumberView_, "联系电话", {15, 0, narrow ? 66.0 : 72.0, rowh}, 14, false,
                          kit::TextAlignment::left, 1, 0, kLabelColor);
  phoneNumberTf_ =
      std::make_shared<kit::TextField>(narrow ? kit::Rect{96, 8, w - 111, 28} : kit::Rect{102, 8, w - 117, 32});
  phoneNumberTf_->setPlaceholder("便于我们联系您");
  phoneNumberTf_->setFont(kit::Font::system(13));
  phoneNumberTf_->setKeyboardType(kit::KeyboardType::numberPad);
  phoneNumberView_->addSubview(phoneNumberTf_);

  submitBtn_ = FuncPublic::createButton(bgScrollView_, "提交", "cm_btn_longgreen",
                                        FuncPublic::ButtonKind::backgroundImage, {kGap, 0, w - 2 * kGap, rowh},
                                        kit::sharedSelf(this), &FeedbackVC::uploadRes, 0, kit::Color::whiteColor(), 14);
}

void FeedbackVC::reloadGrid() {
  for (const auto& subview : std::vector(collectionView_->subviews())) subview->removeFromSuperview();
  const double w = kit::Device::screenWidth();
  const double side = tileSide();
  const auto weak = kit::weakSelf(this);
  // The add tile always follows the photos, also after the ninth.
  const std::size_t tiles = images_.size() + 1;
  for (std::size_t index = 0; index < tiles; ++index) {
    const bool isAddTile = index == images_.size();
    const kit::Rect frame{kGridInset + static_cast<double>(index % 3) * side,
                          kGridInset + static_cast<double>(index / 3) * side, side, side};
    auto tile = std::make_shared<kit::View>(frame);
    collectionView_->addSubview(tile);
    auto photo = FuncPublic::createImageView(tile, isAddTile ? "cm_addimage" : "", {10, 10, side - 20, side - 20});
    photo->setContentMode(kit::ContentMode::scaleAspectFill);
    photo->setClipsToBounds(true);
    if (isAddTile) {
      FuncPublic::createButton(tile, "", "", FuncPublic::ButtonKind::backgroundImage, tile->bounds(),
                               kit::sharedSelf(this), &FeedbackVC::openLibrary, 0, std::nullopt, 0);
      continue;
    }
    photo->setImage(images_[index]);
    FuncPublic::createButton(
        tile, "", "cm_cross", FuncPublic::ButtonKind::backgroundImage, {side - 20, 0, 20, 20},
        [weak](kit::Control& cross) {
          if (const auto form = weak.lock()) form->deleteImage(cross.tag());
        },
        static_cast<int>(index), std::nullopt, 0);
  }
  const double rows = static_cast<double>((tiles + 2) / 3);
  collectionView_->setFrame({0, 0, w, rows * side + 2 * kGridInset});
  relayout();
}

void FeedbackVC::relayout() {
  const double w = kit::Device::screenWidth();
  const double rowh = PasswordForm::rowHeight();
  const double textHeight = textView_->contentSize().height;
  // It grows, and keeps its height when text is taken away.
  if (textHeight > 0.4 * w) textView_->setFrame({0, 0, w, textHeight});
  collectionView_->setFrame({0, textView_->frame().maxY(), w, collectionView_->frame().height()});
  phoneNumberView_->setFrame({0, collectionView_->frame().maxY() + kGap, w, rowh});
  submitBtn_->setFrame({kGap, phoneNumberView_->frame().maxY() + kGap, w - 2 * kGap, rowh});
  bgScrollView_->setContentSize({w, submitBtn_->frame().maxY() + rowh});
}

void FeedbackVC::addPhotos(const std::vector<std::shared_ptr<kit::Image>>& photos) {
  for (const auto& photo : photos) {
    if (photo && images_.size() < mostPhotos) images_.push_back(photo);
  }
  reloadGrid();
}

void FeedbackVC::deleteImage(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= images_.size()) return;
  images_.erase(images_.begin() + index);
  reloadGrid();
}

void FeedbackVC::openLibrary() {
  view()->endEditing(true);
  if (images_.size() >= mostPhotos) {
    kit::Toast::show("最多只能添加" + std::to_string(mostPhotos) + "张图片");
    return;
  }
  auto picker = std::make_shared<kit::MultiPhotoPickerController>(static_cast<int>(mostPhotos - images_.size()));
  picker->setDelegate(std::weak_ptr<kit::MultiPhotoPickerControllerDelegate>(kit::sharedSelf(this)));
  openPicker_ = picker;
  presentViewController(picker, true);
}

void FeedbackVC::resignKeyboard() { view()->endEditing(true); }

void FeedbackVC::multiPhotoPickerControllerDidFinishPicking(kit::MultiPhotoPickerController& picker,
                                                            const std::vector<kit::PickedPhoto>& photos) {
  if (openPicker_.get() != &picker) return;
  std::vector<std::shared_ptr<kit::Image>> picked;
  for (const auto& photo : photos) picked.push_back(photo.image);
  openPicker_.reset();
  dismissViewController(true);
  addPhotos(picked);
}

void FeedbackVC::multiPhotoPickerControllerDidCancel(kit::MultiPhotoPickerController& picker) {
  if (openPicker_.get() != &picker) return;
  openPicker_.reset();
  dismissViewController(true);
}

void FeedbackVC::uploadRes() {
  view()->endEditing(true);
  if (FuncPublic::isEmpty(textView_->text())) {
    kit::Toast::show("请输入您的反馈内容");
    return;
  }
  imageUrlArray_.clear();
  if (images_.empty()) {
    updateApi();  // posts at once, under the request's own spinner
    return;
  }
  // The spinner covers the form until the last upload, so no second submission starts meanwhile.
  kit::ProgressHUD::showInView(*view());
  // The form owns the batch, which never completes once the form is gone.
  uploads_ = std::make_unique<UploadBatch>(PhotoUploads::items(photoFolder, images_),
                                           [this](auto keys) { photosUploaded(std::move(keys)); });
}

void FeedbackVC::photosUploaded(kit::Result<std::vector<std::string>> keys) {
  if (keys) {
    imageUrlArray_ = std::move(keys).value();
    updateApi();
    return;
  }
  kit::ProgressHUD::dismissFromView(*view());
  FuncPublic::ShowAlertView("图片上传失败");
}

void FeedbackVC::updateApi() {
  kit::ProgressHUD::dismissFromView(*view());
  const auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(PmrApi::feedback(textView_->text(), phoneNumberTf_->text(), kit::Value(imageUrlArray_)),
                      kit::sharedSelf(this), [weak](const TrellHTTPResult& result) {
                        const auto form = weak.lock();
                        if (!form || !PmrRequest::isOK(result, nullptr)) return;
                        const kit::Value& reply = result->body;
                        kit::Toast::show(FuncPublic::objTostr(objectForKey(reply, "msg")));
                        if (const auto navigation = form->navigationController()) navigation->popViewController(true);
                        if (form->CallBack) form->CallBack();
                      });
}
