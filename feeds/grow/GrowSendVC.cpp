/*
 * Composes and sends a growth record: a text view with a live counter, a four-column grid of
 * picked photos or, in video mode (flag_ 1), one still under a play sign, and the GrowMorePanel
 * for height, weight and class-circle sync. Picked photos live in picking_, whose callback redraws
 * the grid. Sending runs clickSubmit, which checks a GrowEntry and starts an UploadBatch, then
 * uploaded, then submitData, which posts the entry with the upload keys; isSending_ blocks another
 * run until one fails. After a successful post the form leaves and GrowAddNotification carries the
 * new record.
 */
#include "feeds/grow/GrowSendVC.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/UploadBatch.h"
#include "feeds/FeedsApi.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/PhotoShowVC.h"
#include "feeds/grow/GrowModel.h"
#include "feeds/grow/GrowMorePanel.h"
#include "feeds/grow/GrowUploads.h"
#include "kit/data/Row.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Animation.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/EndEditingTap.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/MoviePlayerViewController.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/Toast.h"
#include "widgets/XMTextView.h"

namespace {

constexpr double kGridTop = 110;
constexpr double kGap = 5;
constexpr double kKeyboardHeight = 216;
constexpr double kShiftSeconds = 0.3;
constexpr int kSendFontSize = 13;

// Four tiles, three gaps of 5 and margins of 15 on both sides: on a 375-wide screen (375 − 45) / 4
// = 82.5.
double tileSide() { return (kit::Device::screenWidth() - 45) / 4; }

// Slots fill four per row; slot 5 at side 82.5 sits in column 1, row 1, at x 15 + 87.5 = 102.5 and
// y 87.5 within the grid.
kit::Rect slotFrame(std::size_t slot, double side) {
  return {15 + static_cast<double>(slot % 4) * (side + kGap), static_cast<double>(slot / 4) * (side + kGap), side,
          side};
}

}  // namespace

GrowSendVC::GrowSendVC()
    : picking_(
          std::make_shared<PhotoPicking>(mostPhotos, PhotoPicking::Refusal::alertFirst, [this] { showImageList(); })) {
  setTitle("成长圈");
}

GrowSendVC::~GrowSendVC() = default;

void GrowSendVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  kit::EndEditingTap::install(view());
  showGrawView();
}

void GrowSendVC::showGrawView() {
  const double width = kit::Device::screenWidth();
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withTitle(
      sendTitle, kit::BarButtonItemStyle::done, kit::sharedSelf(this), &GrowSendVC::clickSubmit));
  scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, kit::Device::screenHeight() - 64});
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(kit::sharedSelf(this)));
  view()->addSubview(scrollView_);

  txContent_ = std::make_shared<XMTextView>(kit::Rect{10, 5, width - 20, 100});
  txContent_->setFont(kit::Font::system(kSendFontSize));
  txContent_->setPlaceholder("宝妈们想说点什么呢？");
  txContent_->setDelegate(std::weak_ptr<kit::TextViewDelegate>(kit::sharedSelf(this)));
  scrollView_->addSubview(txContent_);
  counter_ =
      FuncPublic::createLabel(scrollView_, "0/" + std::to_string(GrowEntry::maxLength), {width - 100, 85, 90, 20},
                              kSendFontSize, false, kit::TextAlignment::right, 1, 0, kit::Color::lightGrayColor());

  const double side = tileSide();
  photoGrid_ = std::make_shared<kit::View>(kit::Rect{0, kGridTop, width, side});
  scrollView_->addSubview(photoGrid_);
  showAddTile(side);

  morePanel_ = std::make_shared<GrowMorePanel>(width);
  morePanel_->moreButton()->addTarget([this](kit::Control&) { clickMore(); }, kit::ControlEvent::touchUpInside, this);
  morePanel_->syncButton()->addTarget([this](kit::Control&) { clickTongBu(); }, kit::ControlEvent::touchUpInside, this);
  for (const auto& field : {morePanel_->tfheight(), morePanel_->tfweight()}) {
    field->setDelegate(std::weak_ptr<kit::TextFieldDelegate>(kit::sharedSelf(this)));
  }
  scrollView_->addSubview(morePanel_);
  // Comes last because it moves addTile_ and lays out morePanel_, both made above.
  showImageList();
}

void GrowSendVC::showAddTile(double side) {
  addTile_ =
      FuncPublic::createButton(photoGrid_, "", "g_img_add", FuncPublic::ButtonKind::backgroundImage, slotFrame(0, side),
                               kit::sharedSelf(this), &GrowSendVC::clickImage, 0, std::nullopt, 0);
  // Only video mode covers the add tile with a still and a play button.
  if (flag_ != 1) return;
  // A video entry shows its still in the tile, under a play sign that previews the video.
  addTile_->setBackgroundImage(kit::Image::fromFile(imgPath_));
  auto play =
      FuncPublic::createButton(photoGrid_, "", "alpha", FuncPublic::ButtonKind::backgroundImage, slotFrame(0, side),
                               kit::sharedSelf(this), &GrowSendVC::clickVideo, 0, std::nullopt, 0);
  auto sign = FuncPublic::createImageView(play, "play_icon", {side / 4, side / 4, side / 2, side / 2});
  sign->setContentMode(kit::ContentMode::scaleAspectFit);
}

void GrowSendVC::showImageList() {
  // Iterates over a copy because removing a view changes the live list; photo tiles are tagged
  // photoTagBase plus their index, while the add tile and play button are made with 0.
  for (const auto& subview : std::vector(photoGrid_->subviews())) {
    if (subview->tag() >= photoTagBase) subview->removeFromSuperview();
  }
  const double side = tileSide();
  // Tiles hold the form weakly so a button's action never keeps the form alive.
  auto weak = kit::weakSelf(this);
  const Photos& piclist = picking_->photos();
  for (std::size_t i = 0; i < piclist.size(); ++i) {
    auto tile = FuncPublic::createButton(
        photoGrid_, "", "", FuncPublic::ButtonKind::backgroundImage, slotFrame(i, side),
        [weak, i](kit::Control&) {
          if (const auto form = weak.lock()) form->clickPhotoList(i);
        },
        photoTagBase + static_cast<int>(i), std::nullopt, 0);
    auto photo = std::make_shared<kit::ImageView>(kit::Rect{0, 0, side, side});
    photo->setImage(piclist[i]);
    photo->setContentMode(kit::ContentMode::scaleAspectFill);
    photo->setClipsToBounds(true);
    tile->addSubview(photo);
  }
  // The add tile always takes the slot after the photos, also beside nine of them.
  addTile_->setFrame(slotFrame(piclist.size(), side));
  // The add tile counts too: 0 to 3 photos give one row, 4 give two, 8 give three.
  const double rows = static_cast<double>((piclist.size() + 4) / 4);
  photoGrid_->setFrame({0, kGridTop, kit::Device::screenWidth(), rows * (side + kGap) + 10});
  layoutLowerSection();
}

void GrowSendVC::layoutLowerSection() {
  kit::Rect lower = morePanel_->frame();
  lower.origin.y = photoGrid_->frame().maxY();
  morePanel_->setFrame(lower);
  // Closed, the content ends 50 below the section's top, showing just the "更多" row; open, 20 below
  // its bottom. With no photos on a 375-wide screen the grid ends at 110 + 87.5 + 10 = 207.5, so
  // closed content is 257.5 tall.
  const double bottom = morePanel_->isOpen() ? lower.maxY() + 20 : lower.minY() + 50;
  scrollView_->setContentSize({kit::Device::screenWidth(), bottom});
}

void GrowSendVC::addPhotos(const Photos& photos) { picking_->add(photos); }

void GrowSendVC::hideInputView() {
  txContent_->endEditing(true);
  morePanel_->tfheight()->endEditing(true);
  morePanel_->tfweight()->endEditing(true);
}

void GrowSendVC::scrollViewWillBeginDragging(kit::ScrollView&) { hideInputView(); }

void GrowSendVC::textViewDidChange(kit::TextView&) {
  // Counted in UTF-16 units like GrowEntry::check; going over only turns the counter red, and the
  // check refuses it on send.
  const std::size_t length = GrowEntry::length(txContent_->text());
  counter_->setText(std::to_string(length) + "/" + std::to_string(GrowEntry::maxLength));
  counter_->setTextColor(length > GrowEntry::maxLength ? kit::Color::redColor() : kit::Color::lightGrayColor());
}

void GrowSendVC::textFieldDidBeginEditing(kit::TextField&) {
  // Lifts the form so the number fields stay above the keyboard.
  const double visible = scrollView_->frame().size.height;
  const double content = scrollView_->contentSize().height;
  // With a visible height of 603 and content of 500, 500 + 216 exceeds 603, so the view moves by
  // 603 − 500 − 216 + 20 = −93; content of 300 needs no shift.
  const double offset = content + kKeyboardHeight > visible ? visible - content - kKeyboardHeight + 20 : 0;
  kit::animate(kShiftSeconds, [this, offset] { view()->setTransform(kit::AffineTransform::translation(0, offset)); });
}

void GrowSendVC::textFieldDidEndEditing(kit::TextField&) {
  kit::animate(kShiftSeconds, [this] { view()->setTransform(kit::AffineTransform::identity()); });
}

void GrowSendVC::clickMore() {
  hideInputView();
  // Closing the panel keeps typed height and weight, which still go into the entry.
  morePanel_->setOpen(!morePanel_->isOpen());
  layoutLowerSection();
}

void GrowSendVC::clickTongBu() {
  // Unchecking is local; checking asks the server first and shows the mark only after an OK reply,
  // so a failed request leaves it unchecked.
  if (class_ == 1) {
    class_ = 0;
    morePanel_->setSynced(false);
    return;
  }
  PmrRequest::postUrl(FeedsApi::growToSync(), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        const auto form = weak.lock();
                        if (!form || !PmrRequest::isOK(result, nullptr)) return;
                        form->class_ = 1;
                        form->morePanel_->setSynced(true);
                      });
}

void GrowSendVC::clickImage() {
  hideInputView();
  // A video entry takes no photos.
  if (flag_ == 1) return;
  picking_->offer(*this);
}

void GrowSendVC::clickPhotoList(std::size_t index) {
  auto pager = std::make_shared<PhotoShowVC>();
  pager->setPicArray(picking_->photos());
  pager->setIds(index);
  auto& center = kit::NotificationCenter::defaultCenter();
  // Drops the observer left by an earlier pager before adding one, so this form keeps at most one.
  center.removeObserver(this, ShowTuImageNotification);
  center.addObserver(this, ShowTuImageNotification,
                     [this, opened = std::weak_ptr<PhotoShowVC>(pager)](const std::shared_ptr<PhotoShowVC>& sender) {
                       // Only the pager opened here hands this form its photos back.
                       if (!sender || sender != opened.lock()) return;
                       picking_->setPhotos(sender->picArray());
                     });
  if (const auto navigation = navigationController()) navigation->pushViewController(pager, true);
}

void GrowSendVC::clickVideo() {
  auto& center = kit::NotificationCenter::defaultCenter();
  // Replacing the player removes the observer added for the previous one.
  if (moviePlayer_) center.removeObserver(this, kit::MoviePlayerPlaybackDidFinishNotification);
  moviePlayer_ = std::make_shared<kit::MoviePlayerViewController>(videoPath_);
  moviePlayer_->prepareToPlay();
  moviePlayer_->setMovieSourceType(kit::MovieSourceType::file);
  center.addObserver(
      this, kit::MoviePlayerPlaybackDidFinishNotification,
      [this](const kit::Notification&) {
        // Dismisses only while the player is still presented.
        if (moviePlayer_ && moviePlayer_->presentingViewController()) dismissViewController(true);
      },
      moviePlayer_);
  presentViewController(moviePlayer_, true);
}

GrowEntry GrowSendVC::currentEntry() const {
  // Only the text is trimmed; height and weight go as typed, and the check takes a blank measure
  // as not given.
  return {GrowEntry::trimmed(txContent_->text()), morePanel_->tfheight()->text(), morePanel_->tfweight()->text(),
          class_ == 1, flag_ == 1};
}

void GrowSendVC::clickSubmit() {
  hideInputView();
  // One submission at a time: a second "发送" while one uploads or posts would post it twice.
  if (isSending_) return;
  GrowEntry entry = currentEntry();
  // A refused entry shows its message and leaves isSending_ unset, so the user can correct and
  // resend.
  if (const auto checked = entry.check(picking_->photos().size()); !checked) {
    kit::Toast::show(checked.error().description);
    return;
  }
  // The checked entry is kept in sending_, and submitData posts that copy rather than rereading
  // the form after uploads finish.
  sending_ = std::move(entry);
  isSending_ = true;
  kit::ProgressHUD::show();
  // The form owns the batch, which never completes once the form is gone.
  uploads_ = std::make_unique<UploadBatch>(
      flag_ == 1 ? GrowUploads::video(videoPath_, imgPath_) : GrowUploads::photos(picking_->photos()),
      [this](const kit::Result<std::vector<std::string>>& keys) { uploaded(keys); });
}

void GrowSendVC::uploaded(const kit::Result<std::vector<std::string>>& keys) {
  const bool video = flag_ == 1;
  // A failed batch clears the guard and the HUD; video shows the batch's own error text, photos a
  // fixed message.
  if (!keys) {
    isSending_ = false;
    kit::ProgressHUD::dismiss();
    FuncPublic::ShowAlertView(video ? keys.error().description : uploadFailedMessage);
    return;
  }
  // A video entry posts only its video's key, the last one.
  submitData(video ? std::vector{keys->back()} : *keys);
}

void GrowSendVC::submitData(const std::vector<std::string>& reslist) {
  hideInputView();
  const bool video = flag_ == 1;
  PmrRequest::postUrl(FeedsApi::addGrow(sending_, reslist), nullptr,
                      [weak = kit::weakSelf(this), video](const TrellHTTPResult& result) {
                        // The HUD is dismissed on every reply, success or not.
                        kit::ProgressHUD::dismiss();
                        const auto form = weak.lock();
                        if (!PmrRequest::isOK(result, nullptr)) {
                          if (form) form->isSending_ = false;  // the form keeps its content for another try
                          return;
                        }
                        kit::Toast::show(publishedMessage);
                        // The record is stored and announced even when its form has gone: it is on the server.
                        const auto record = FeedsApi::sentRecord(result->body);
                        if (const auto navigation = form ? form->navigationController() : nullptr) {
                          // Video mode returns to the root without animation; a photo entry pops
                          // just this form with animation.
                          if (video) {
                            navigation->popToRootViewController(false);
                          } else {
                            navigation->popViewController(true);
                          }
                        }
                        kit::NotificationCenter::defaultCenter().post(GrowAddNotification, record);
                      });
}
