/*
 * Builds the add-reminder form, with a text field over a stretched frame image, a time button that
 * opens the date picker panel in time mode, and a submit button. A picked time is stored as
 * "HH:mm" and shown on the button. Submitting needs both text and time, posts the trimmed text
 * with the time, and on success clears the form and pops back.
 */
#include "home/records/TxaddVC.h"

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/text/Utf8Text.h"
#include "home/FormKeyboard.h"
#include "home/HomeApi.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Toast.h"
#include "widgets/XMTextView.h"

namespace {

constexpr kit::Color kReminderFormBackground = kit::Color::rgb(243, 243, 243);
constexpr kit::Color kChosenColor = kit::Color::rgb(88, 88, 88);

// The small bundle images keep their rounded corners over the whole width.
void stretchBackground(kit::Button& button, const std::string& name) {
  // Corner caps of 10 points stay fixed while the middle stretches; a missing image leaves the
  // button without a background.
  if (const auto image = kit::Image::named(name)) button.setBackgroundImage(image->stretchable(10, 10));
}

}  // namespace

TxaddVC::TxaddVC() { setTitle("添加定时提醒"); }

void TxaddVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // The keyboard is dismissed on any tap on the view, before the form is built.
  hideKeyboardOnTap(view());
  showGrawView();
}

void TxaddVC::showGrawView() {
  const double w = kit::Device::screenWidth();
  view()->setBackgroundColor(kReminderFormBackground);
  auto frame = std::make_shared<kit::ImageView>(kit::Rect{20, 15, w - 40, 100});
  if (const auto field = kit::Image::named("input_txt")) frame->setImage(field->stretchable(10, 10));
  view()->addSubview(frame);
  // Same frame as the image beneath, with a clear background, so the framed image shows as the
  // field's border.
  tvContent_ = std::make_shared<XMTextView>(kit::Rect{20, 15, w - 40, 100});
  tvContent_->setBackgroundColor(kit::Color::clearColor());
  tvContent_->setPlaceholder("请输入提醒内容");
  tvContent_->setFont(kit::Font::system(13));
  view()->addSubview(tvContent_);

  auto self = kit::sharedSelf(this);
  // "提醒时间" in light grey acts as the prompt until doChangeDate replaces it with the picked time in
  // a darker colour.
  timebtn_ = FuncPublic::createButton(view(), "提醒时间", "input_bg", FuncPublic::ButtonKind::backgroundImage,
                                      {20, 130, w - 40, 40}, self, &TxaddVC::clickSelectTime, 0,
                                      kit::Color::lightGrayColor(), 13);
  stretchBackground(*timebtn_, "input_bg");
  timebtn_->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::left);
  timebtn_->setTitleEdgeInsets({0, 5, 0, 0});
  FuncPublic::createLabel(view(), "备注：仅限今日提醒", {25, 174, w, 20}, 13, false, kit::TextAlignment::left, 1, 0,
                          kit::Color::grayColor());
  auto submit =
      FuncPublic::createButton(view(), "提交", "tx_red_btn", FuncPublic::ButtonKind::backgroundImage,
                               {20, 214, w - 40, 40}, self, &TxaddVC::clickSubmit, 0, kit::Color::whiteColor(), 0);
  stretchBackground(*submit, "tx_red_btn");
}

void TxaddVC::clickSelectTime() {
  // Closes the keyboard first, so the panel isn't covered.
  view()->endEditing(true);
  auto panel = DatePickerView::initWithFrame({0, 0, kit::Device::screenWidth(), kit::Device::screenHeight()});
  panel->setDelegate(std::weak_ptr<DatePickerViewDelegate>(kit::sharedSelf(this)));
  panel->mDatePicker()->setDatePickerMode(kit::DatePickerMode::time);
}

void TxaddVC::doChangeDate(kit::DatePicker& datePicker) {
  // The same "HH:mm" string shows on the button and is sent on submit.
  strTime_ = kit::DateFormatter("HH:mm").stringFromDate(datePicker.date());
  timebtn_->setTitle(strTime_);
  timebtn_->setTitleColor(kChosenColor);
}

void TxaddVC::clickSubmit() {
  view()->endEditing(true);
  const std::string text = tvContent_->text();
  if (FuncPublic::isEmpty(text)) {
    // The placeholder text doubles as the empty-content message.
    kit::Toast::show(tvContent_->placeholder());
    return;
  }
  if (strTime_.empty()) {
    kit::Toast::show("请选择提醒时间");
    return;
  }
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(HomeApi::remindAdd(std::string(Utf8Text::trimmed(text)), strTime_), kit::sharedSelf(this),
                      [weak](const TrellHTTPResult& result) {
                        auto form = weak.lock();
                        if (!form || !PmrRequest::isOK(result, nullptr)) return;  // the form keeps its text and time
                        kit::Toast::show("添加成功");
                        // The qualified call reaches kit::TextView's setText directly rather than
                        // through any XMTextView version.
                        form->tvContent_->kit::TextView::setText({});
                        form->tvContent_->finishEditing();
                        form->strTime_.clear();
                        // Back on the list, its viewDidAppear reloads the first page, so the new
                        // reminder shows there.
                        if (auto navigation = form->navigationController()) navigation->popViewController(true);
                      });
}
