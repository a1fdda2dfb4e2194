/*
 * A form for reporting that someone else will pick the child up. It has a remark box, the proxy's
 * name and phone, a toggle asking for a teacher to confirm on the spot, and a submit button. The
 * list button pushes QDInsteadListVC. Submitting hides the keyboard, then checks the remark, the
 * name and the phone in that order and stops at the first failure. It then posts addInstead, and
 * on success shows a toast and pops back. confirm_ holds the toggle as 0 or 1, and the image of
 * confirmButton_ follows it.
 */
#include "schoolday/requests/QDInsteadVC.h"

#include <string>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/EndEditingTap.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Toast.h"
#include "schoolday/SchooldayApi.h"
#include "schoolday/requests/QDInsteadListVC.h"
#include "schoolday/requests/RequestForm.h"
#include "widgets/XMTextView.h"

QDInsteadVC::QDInsteadVC() { setTitle("代接报备"); }

void QDInsteadVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showGrawView();
  // A tap outside the fields ends editing.
  kit::EndEditingTap::install(view());
}

void QDInsteadVC::showGrawView() {
  const auto self = kit::sharedSelf(this);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withImage(
      kit::Image::named("icon_list"), kit::BarButtonItemStyle::plain, self, &QDInsteadVC::clicklist));
  const auto root = view();
  const double width = kit::Device::screenWidth();
  root->setBackgroundColor(request_form::background);
  // remark_ is created only here, in viewDidLoad; hideInputView, textViewDidChange and clickSubmit
  // dereference it, so they need the view loaded first.
  remark_.emplace(root, "代接备注", std::weak_ptr<kit::TextViewDelegate>(self));
  // The name row is at y 130 and the phone row at secondRowY; the toggle and the submit button are
  // placed from that second row.
  tfName_ = addFieldRow(130, "代接人姓名");
  tftel_ = addFieldRow(request_form::secondRowY(), "代接人电话");
  tftel_->setKeyboardType(kit::KeyboardType::phonePad);

  const double checkY = request_form::secondRowY() + request_form::rowStep();
  confirmButton_ =
      FuncPublic::createButton(root, "需要老师现场确认", "g_check_a", FuncPublic::ButtonKind::imageBesideTitle,
                               {20, checkY, width - 30, request_form::rowHeight()}, self, &QDInsteadVC::clickConfirm,
                               confirmTag, kit::Color::grayColor(), 13);
  confirmButton_->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::left);
  const auto submit = FuncPublic::createButton(root, "提交", "", FuncPublic::ButtonKind::backgroundImage,
                                               {15, checkY + request_form::submitStep(), width - 30, 40}, self,
                                               &QDInsteadVC::clickSubmit, 0, kit::Color::whiteColor(), 15);
  submit->setBackgroundImage(request_form::stretched("tx_red_btn"));
}

std::shared_ptr<kit::TextField> QDInsteadVC::addFieldRow(double y, const std::string& placeholder) {
  const double width = kit::Device::screenWidth();
  const double height = request_form::rowHeight();
  // The stretched background is 15 in from each side and the field 25, so the text starts 10
  // inside the background.
  auto background = std::make_shared<kit::ImageView>(kit::Rect{15, y, width - 30, height});
  background->setImage(request_form::stretched("input_bg"));
  view()->addSubview(background);
  auto field = std::make_shared<kit::TextField>(kit::Rect{25, y, width - 50, height});
  field->setFont(kit::Font::system(13));
  field->setPlaceholder(placeholder);
  field->setDelegate(std::weak_ptr<kit::TextFieldDelegate>(kit::sharedSelf(this)));
  view()->addSubview(field);
  return field;
}

void QDInsteadVC::clicklist() { navigationController()->pushViewController(std::make_shared<QDInsteadListVC>(), true); }

void QDInsteadVC::clickConfirm() {
  hideInputView();
  // Each tap flips 0 and 1, and the check image follows the new value.
  confirm_ = confirm_ == 0 ? 1 : 0;
  confirmButton_->setImage(kit::Image::named(confirm_ == 1 ? "g_check_b" : "g_check_a"));
}

// Refreshes the remark's count as it is typed.
void QDInsteadVC::textViewDidChange(kit::TextView&) { remark_->updateCount(); }

void QDInsteadVC::hideInputView() {
  // All three inputs resign, whichever one is editing.
  tftel_->resignFirstResponder();
  tfName_->resignFirstResponder();
  remark_->tvContent()->resignFirstResponder();
}

void QDInsteadVC::clickSubmit() {
  hideInputView();
  // The remark's own check supplies the message shown.
  if (const auto checked = remark_->check(); !checked) {
    kit::Toast::show(checked.error().description);
    return;
  }
  if (FuncPublic::isEmpty(tfName_->text())) {
    kit::Toast::show("请输入代接人姓名");
    return;
  }
  if (!FuncPublic::checkTel(tftel_->text())) return;  // it says why itself
  const auto weak = kit::weakSelf(this);
  // The phone is sent as typed, and confirm_ goes in as a bool.
  PmrRequest::postUrl(SchooldayApi::addInstead(remark_->text(), tfName_->text(), tftel_->text(), confirm_ == 1),
                      shared_from_this(), [weak](const TrellHTTPResult& result) {
                        // nullptr gives isOK no table to show a failure in.
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        kit::Toast::show("报备成功");
                        // The screen may be gone by the time the reply arrives; the toast still
                        // shows, but there is nothing to pop.
                        const auto form = weak.lock();
                        if (const auto navigation = form ? form->navigationController() : nullptr) {
                          navigation->popViewController(true);
                        }
                      });
}
