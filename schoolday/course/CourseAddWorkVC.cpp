/*
 * A form that answers one CourseWork task. setupView builds a scrolling page with the task text, a
 * bordered box holding the text view and a strip of photo buttons, and a submit button.
 * showImageList redraws the strip and moves the box and the button whenever the picked photos
 * change. Submitting checks the text, uploads any photos as one batch and then posts the answer
 * with the upload keys. On success the task's reply is updated, homeWorkNotification goes out with
 * indx_ and the screen pops. While typing, the screen slides up by a transform.
 */
#include "schoolday/course/CourseAddWorkVC.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/UploadBatch.h"
#include "core/text/Utf8Text.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/PhotoShowVC.h"
#include "home/FormKeyboard.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/Toast.h"
#include "kit/ui/View.h"
#include "schoolday/week/SchoolWeekApi.h"
#include "widgets/PhotoUploads.h"
#include "widgets/XMTextView.h"

namespace {

constexpr kit::Color kTextColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kBackground = kit::Color::rgb(243, 243, 243);
constexpr kit::Color kBoxBorder = kit::Color::rgb(235, 235, 235);
constexpr double kStripTop = 80;
constexpr double kGap = 20;
// The keyboard's height and a little room above it.
constexpr double kKeyboardRoom = 236;
constexpr double kNearBottom = 100;

}  // namespace

// The picker's callback redraws the strip; it captures a raw this.
CourseAddWorkVC::CourseAddWorkVC()
    : picking_(std::make_shared<PhotoPicking>(mostPhotos, PhotoPicking::Refusal::leftToPicker,
                                              [this] { showImageList(); })) {
  setTitle("亲子任务");
}

CourseAddWorkVC::~CourseAddWorkVC() = default;

// Examples: content of 500 in a visible height of 600 ends exactly 100 points from the bottom, so
// there is no lift; content of 550 gives 236 − 50 = 186; content taller than the visible height
// gives the full 236.
double CourseAddWorkVC::keyboardLift(double contentHeight, double visibleHeight) {
  if (contentHeight <= visibleHeight - kNearBottom) return 0;
  return kKeyboardRoom - std::max(0.0, visibleHeight - contentHeight);
}

void CourseAddWorkVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // setupView must come first, because showImageList moves the strip, box and button it creates.
  setupView();
  showImageList();
  // The observer hears every pager's notification; clickTuImage keeps only this form's own.
  kit::NotificationCenter::defaultCenter().addObserver(
      this, ShowTuImageNotification, [this](const std::shared_ptr<PhotoShowVC>& pager) { clickTuImage(pager); });
}

void CourseAddWorkVC::setupView() {
  const double w = kit::Device::screenWidth();
  scroll_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, w, kit::Device::screenHeight() - 64});
  scroll_->setBackgroundColor(kBackground);
  scroll_->setBounces(false);
  scroll_->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(kit::sharedSelf(this)));
  view()->addSubview(scroll_);
  hideKeyboardOnTap(view());

  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, w, 0});
  header->setBackgroundColor(kit::Color::whiteColor());
  scroll_->addSubview(header);
  FuncPublic::createLabel(header, "亲子任务：", {20, 15, 80, 18}, 15, false, kit::TextAlignment::left, 1, 0,
                          BaseViewController::brandColor);
  // If no task is set before the view loads, the content label starts empty.
  auto content = FuncPublic::createLabel(header, mdic_ ? mdic_->content() : "", {90, 15, w - 110, 0}, 15, false,
                                         kit::TextAlignment::left, 0, 0, kTextColor);
  // The header fits the wrapped task text, with 15 points above and below it, and its line sits on
  // the last point.
  const double contentHeight = content->sizeThatFits({w - 110, 0}).height;
  content->setFrame({90, 15, w - 110, contentHeight});
  header->setFrame({0, 0, w, contentHeight + 30});
  FuncPublic::createImageView(header, "list_line", {0, contentHeight + 29, w, 1});

  // showImageList sets the box's height and the submit button's top afresh.
  box_ = std::make_shared<kit::View>(kit::Rect{20, header->frame().maxY() + kGap, w - 40, 150});
  box_->setBackgroundColor(kit::Color::whiteColor());
  box_->setBorderWidth(1);
  box_->setBorderColor(kBoxBorder);
  scroll_->addSubview(box_);
  txContent_ = std::make_shared<XMTextView>(kit::Rect{5, 5, w - 50, 70});
  txContent_->setPlaceholder("任务完成情况...");
  txContent_->setDelegate(std::weak_ptr<kit::TextViewDelegate>(kit::sharedSelf(this)));
  box_->addSubview(txContent_);
  strip_ = std::make_shared<kit::View>(kit::Rect{0, kStripTop, w - 40, 70});
  box_->addSubview(strip_);

  submit_ = FuncPublic::createButton(scroll_, "提交", "tx_red_btn", FuncPublic::ButtonKind::backgroundImage,
                                     {20, 0, w - 40, 40}, kit::sharedSelf(this), &CourseAddWorkVC::clickSubmit, 0,
                                     kit::Color::whiteColor(), 13);
  // The small bundle image keeps its rounded ends over the whole width.
  if (const auto image = kit::Image::named("tx_red_btn")) submit_->setBackgroundImage(image->stretchable(10, 10));
}

void CourseAddWorkVC::showImageList() {
  // The subview list is copied first, because removing views changes it during the loop.
  for (const auto& subview : std::vector(strip_->subviews())) subview->removeFromSuperview();
  const double w = kit::Device::screenWidth();
  // Example on a 375-point screen: side is 95, so the columns start at 15, 120 and 225 and end at
  // 320, leaving 15 points free in the 335-point strip.
  const double side = (w - 90) / 3;
  const auto slot = [side](std::size_t index) {
    return kit::Rect{15 + static_cast<double>(index % 3) * (side + 10), static_cast<double>(index / 3) * (side + 10),
                     side, side};
  };
  const PhotoPicking::Photos& piclist = picking_->photos();
  auto weak = kit::weakSelf(this);
  for (std::size_t i = 0; i < piclist.size(); ++i) {
    auto photo = FuncPublic::createButton(
        strip_, "", "", FuncPublic::ButtonKind::backgroundImage, slot(i),
        [weak, i](kit::Control&) {
          if (auto form = weak.lock()) form->clickPhotoList(static_cast<int>(i));
        },
        photoTagBase + static_cast<int>(i), std::nullopt, 0);
    photo->setBackgroundImage(piclist[i]);
  }
  FuncPublic::createButton(strip_, "", "g_img_add", FuncPublic::ButtonKind::backgroundImage, slot(piclist.size()),
                           kit::sharedSelf(this), &CourseAddWorkVC::clickAddImage, 0, std::nullopt, 0);
  // The add button's slot always counts, so nine photos make four rows.
  const double rows = static_cast<double>((piclist.size() + 3) / 3);
  // With one row on a 375-point screen, the strip is 115 points high and the box 195.
  const double stripHeight = rows * (side + 10) + 10;
  strip_->setFrame({0, kStripTop, w - 40, stripHeight});
  kit::Rect box = box_->frame();
  box.size.height = stripHeight + kStripTop;
  box_->setFrame(box);
  submit_->setFrame({20, box.maxY() + kGap, w - 40, 40});
  scroll_->setContentSize({w, submit_->frame().maxY() + kGap});
}

void CourseAddWorkVC::addPhotos(const PhotoPicking::Photos& photos) { picking_->add(photos); }

void CourseAddWorkVC::clickAddImage() {
  // The keyboard is put away and the screen slid back before the picker opens.
  keyboardHide();
  picking_->offer(*this);
}

void CourseAddWorkVC::clickPhotoList(int index) {
  const auto navigation = navigationController();
  // Nothing opens without a navigation controller or for an index outside the photos.
  if (!navigation || index < 0 || static_cast<std::size_t>(index) >= picking_->photos().size()) return;
  auto pager = std::make_shared<PhotoShowVC>();
  pager->setPicArray(picking_->photos());
  pager->setIds(static_cast<std::size_t>(index));
  // Held weakly so clickTuImage can tell this pager's notification from others.
  openPager_ = pager;
  navigation->pushViewController(pager, true);
}

void CourseAddWorkVC::clickTuImage(const std::shared_ptr<PhotoShowVC>& pager) {
  // Another screen's pager holds that screen's photos, not this form's.
  if (!pager || pager != openPager_.lock()) return;
  picking_->setPhotos(pager->picArray());
}

void CourseAddWorkVC::keyboardHide() {
  view()->endEditing(true);
  slide(0);
}

void CourseAddWorkVC::slide(double lift) {
  // A transform, not the frame: the navigation controller lays its screens' frames out again.
  const auto screen = view();
  const kit::AffineTransform moved = kit::AffineTransform::translation(0, -lift);
  // Skipping an unchanged transform avoids an animation that moves nothing.
  if (screen->transform() == moved) return;
  kit::animate(keyboardSlideDuration, [screen, moved] { screen->setTransform(moved); });
}

void CourseAddWorkVC::textViewDidBeginEditing(kit::TextView&) {
  slide(keyboardLift(scroll_->contentSize().height, scroll_->frame().height()));
}

void CourseAddWorkVC::textViewDidEndEditing(kit::TextView&) { keyboardHide(); }

bool CourseAddWorkVC::textView(kit::TextView&, kit::TextRange, const std::string& text) {
  // Any text other than a single newline is accepted; the newline is dropped and editing ends.
  if (text != "\n") return true;
  keyboardHide();
  return false;
}

// A flick of the page closes the keyboard.
void CourseAddWorkVC::scrollViewWillBeginDecelerating(kit::ScrollView&) { keyboardHide(); }

void CourseAddWorkVC::clickSubmit() {
  view()->endEditing(true);
  // Text that is only whitespace counts as no answer: the toast shows and nothing is sent.
  if (Utf8Text::trimmed(txContent_->text()).empty()) {
    kit::Toast::show("请输入作业完成内容");
    return;
  }
  // Keys from an earlier submission are dropped, so a text-only post sends none.
  reslist_.clear();
  if (picking_->photos().empty()) {
    submitData();  // posts at once, under the request's own spinner
    return;
  }
  // The spinner covers the form until the answer's reply, so no second submission starts meanwhile.
  kit::ProgressHUD::show();
  // The form owns the batch, which never completes once the form is gone.
  uploads_ = std::make_unique<UploadBatch>(PhotoUploads::items(photoFolder, picking_->photos()),
                                           [this](auto keys) { photosUploaded(std::move(keys)); });
}

void CourseAddWorkVC::photosUploaded(kit::Result<std::vector<std::string>> keys) {
  // A failed batch dismisses the spinner and asks for a new upload; nothing is posted.
  if (!keys) {
    kit::ProgressHUD::dismiss();
    FuncPublic::ShowAlertView("图片上传失败，请重新上传");
    return;
  }
  // The keys must be in reslist_ before submitData, which both sends them and decides from them
  // who owns the spinner.
  reslist_ = std::move(keys).value();
  submitData();
}

void CourseAddWorkVC::submitData() {
  // Without a task nothing is posted.
  if (!mdic_) return;
  const bool underOwnSpinner = !reslist_.empty();
  // With upload keys, the HUD from clickSubmit is still up, so the request gets no owner and the
  // callback dismisses the HUD itself. A text-only post passes the form as the owner instead.
  RequestOwner owner = underOwnSpinner ? RequestOwner(nullptr) : RequestOwner(kit::sharedSelf(this));
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(SchoolWeekApi::addwork(txContent_->text(), std::to_string(mdic_->id()), reslist_), owner,
                      [weak, underOwnSpinner](const TrellHTTPResult& result) {
                        // Dismissed before the form is checked, so a closed form does not leave
                        // the spinner up, whatever the result.
                        if (underOwnSpinner) kit::ProgressHUD::dismiss();
                        auto form = weak.lock();
                        if (!form || !PmrRequest::isOK(result, nullptr)) return;
                        kit::Toast::show("提交成功");
                        // The stored reply is parsed from the response body, and the notification
                        // carries the row number given by setIndx.
                        form->mdic_->setReplay(SchoolWeekApi::answer(result->body));
                        kit::NotificationCenter::defaultCenter().post(homeWorkNotification, form->indx_);
                        if (auto navigation = form->navigationController()) navigation->popViewController(true);
                      });
}
