/*
 * Builds and runs the leave form: a remark box, start and end date rows and a submit button.
 * Tapping a date row records which row in falg_ and opens a full-screen date panel, and the
 * panel's doChangeDate writes the picked day into that row's label. Submitting runs check() and
 * toasts the first refusal; otherwise it posts the three values and goes back once the server
 * accepts.
 */
#include "schoolday/requests/QDleaveVC.h"

#include <string>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/EndEditingTap.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Toast.h"
#include "schoolday/SchooldayApi.h"
#include "schoolday/requests/QDleaveListVC.h"
#include "schoolday/requests/RequestForm.h"
#include "widgets/XMTextView.h"

namespace {

constexpr const char* kLeaveDayFormat = "yyyy-MM-dd";

}  // namespace

QDleaveVC::QDleaveVC() { setTitle("我要请假"); }

void QDleaveVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showGrawView();
  kit::EndEditingTap::install(view());
}

void QDleaveVC::showGrawView() {
  const auto self = kit::sharedSelf(this);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withImage(
      kit::Image::named("icon_list"), kit::BarButtonItemStyle::plain, self, &QDleaveVC::clicklist));
  const auto root = view();
  const double width = kit::Device::screenWidth();
  root->setBackgroundColor(request_form::background);
  // remark_ must be filled here, before clickSelectTime, textViewDidChange or check run, as they
  // dereference it.
  remark_.emplace(root, "请假备注", std::weak_ptr<kit::TextViewDelegate>(self));
  // Rows stack with a 15 gap: on a wide screen the start row spans 130 to 178 and the end row
  // starts at 193; on a narrow one it spans 130 to 174, then 189.
  startlab_ = addDateButton(130, startTag, "开始时间");
  endlab_ = addDateButton(request_form::secondRowY(), endTag, "结束时间");
  // The button sits at secondRowY plus submitStep, 266 on a wide screen, 25 below the end row's
  // bottom at 241.
  const auto submit =
      FuncPublic::createButton(root, "提交", "", FuncPublic::ButtonKind::backgroundImage,
                               {15, request_form::secondRowY() + request_form::submitStep(), width - 30, 40}, self,
                               &QDleaveVC::clickSubmit, 0, kit::Color::whiteColor(), 15);
  submit->setBackgroundImage(request_form::stretched("tx_red_btn"));
}

std::shared_ptr<kit::Label> QDleaveVC::addDateButton(double y, int tag, const std::string& caption) {
  const double width = kit::Device::screenWidth();
  const double height = request_form::rowHeight();
  // The tap handler holds the form only weakly, so the button it lives on does not keep the form
  // alive.
  const auto weak = kit::weakSelf(this);
  auto button = FuncPublic::createButton(
      view(), "", "", FuncPublic::ButtonKind::backgroundImage, {15, y, width - 30, height},
      [weak, tag](kit::Control&) {
        if (auto form = weak.lock()) form->clickSelectTime(tag);
      },
      tag, std::nullopt, 13);
  button->setBackgroundImage(request_form::stretched("input_bg"));
  FuncPublic::createLabel(button, caption, {10, 0, 100, height}, 13, false, kit::TextAlignment::left, 1, 0,
                          kit::Color::lightGrayColor());
  // Returns the value label, which doChangeDate writes and check reads; the caption label is not
  // kept.
  return FuncPublic::createLabel(button, "", {70, 0, width - 110, height}, 13, false, kit::TextAlignment::left, 1, 0,
                                 request_form::valueColor);
}

void QDleaveVC::clicklist() { navigationController()->pushViewController(std::make_shared<QDleaveListVC>(), true); }

void QDleaveVC::clickSelectTime(int tag) {
  // Ends remark editing before the panel opens.
  remark_->tvContent()->resignFirstResponder();
  // Remembers the row so doChangeDate, called later by the panel, knows which label to set.
  falg_ = tag;
  auto panel = DatePickerView::initWithFrame({0, 0, kit::Device::screenWidth(), kit::Device::screenHeight()});
  panel->setDelegate(std::weak_ptr<DatePickerViewDelegate>(kit::sharedSelf(this)));
  panel->mDatePicker()->setMinimumDate(kit::RunLoop::main().now());  // no day before today
  panel->presetDate((tag == startTag ? startlab_ : endlab_)->text());
}

void QDleaveVC::doChangeDate(kit::DatePicker& datePicker) {
  // Written in the same yyyy-MM-dd format that check parses back.
  const std::string day = kit::DateFormatter(kLeaveDayFormat).stringFromDate(datePicker.date());
  (falg_ == startTag ? startlab_ : endlab_)->setText(day);
}

void QDleaveVC::doCityChange(kit::PickerView&) {}

void QDleaveVC::textViewDidChange(kit::TextView&) { remark_->updateCount(); }

FormCheck QDleaveVC::check() const {
  KIT_TRY(remark_->check());
  if (startlab_->text().empty()) return formRefusal("请选择开始时间");
  if (endlab_->text().empty()) return formRefusal("请选择结束时间");
  const kit::DateFormatter format(kLeaveDayFormat);
  const auto start = format.dateFromString(startlab_->text());
  const auto end = format.dateFromString(endlab_->text());
  // A start day after the end day is refused and the same day is allowed; if either text fails to
  // parse, the order is not checked.
  if (start && end && *start > *end) return formRefusal("开始时间不能大于结束时间");
  return {};
}

void QDleaveVC::clickSubmit() {
  if (const auto checked = check(); !checked) {
    kit::Toast::show(checked.error().description);
    return;
  }
  const auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(SchooldayApi::addleave(remark_->text(), startlab_->text(), endlab_->text()), shared_from_this(),
                      [weak](const TrellHTTPResult& result) {
                        // A refusal shows the server's words; the form keeps what was filled in.
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        kit::Toast::show("添加成功");
                        // The toast shows even if the form is gone; the pop happens only while the
                        // form and its navigation controller still exist.
                        const auto form = weak.lock();
                        if (const auto navigation = form ? form->navigationController() : nullptr) {
                          navigation->popViewController(true);
                        }
                      });
}
