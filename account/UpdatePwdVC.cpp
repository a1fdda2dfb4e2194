#include "account/UpdatePwdVC.h"

#include <string>

#include "account/LoginInfo.h"
#include "account/PasswordForm.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/LoginPassword.h"
#include "core/records/UserData.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/EndEditingTap.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Toast.h"

namespace {

// A required field: blank shows its placeholder, then the password rule applies.
bool checkPasswordField(const kit::TextField& field) {
  if (FuncPublic::isEmpty(field.text())) {
    kit::Toast::show(field.placeholder());
    return false;
  }
  return FuncPublic::checkPwd(field.text());
}

}  // namespace

void UpdatePwdVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const auto self = kit::sharedSelf(this);
  setTitle("修改密码");
  navigationItem()->setRightBarButtonItem(
      kit::BarButtonItem::withTitle("提交", kit::BarButtonItemStyle::done, self, &UpdatePwdVC::clickSubmit));
  view()->setBackgroundColor(PasswordForm::backgroundColor);
  addFieldView();
  kit::EndEditingTap::install(view());
}

void UpdatePwdVC::addFieldView() {
  const auto root = view();
  const double width = kit::Device::screenWidth();
  const double rowHeight = PasswordForm::rowHeight();
  const bool narrow = PasswordForm::isNarrowScreen();

  const auto addPasswordRow = [&](double y, const std::string& placeholder) {
    PasswordForm::addRowImage(root, kit::Rect(20, y, width - 40, rowHeight));
    auto field = PasswordForm::addField(root, kit::Rect(35, y, width - 65, rowHeight), placeholder);
    field->setSecureTextEntry(true);
    return field;
  };
  tfOldpwd = addPasswordRow(20, "请输入旧密码");
  tfNewpwd = addPasswordRow(narrow ? 79 : 83, "请输入新密码");
  tfConfigPwd = addPasswordRow(narrow ? 138 : 146, "请再次输入新密码");
}

void UpdatePwdVC::clickSubmit() {
  keyboardHide();
  if (!checkPasswordField(*tfOldpwd) || !checkPasswordField(*tfNewpwd)) return;
  if (FuncPublic::isEmpty(tfConfigPwd->text())) {
    kit::Toast::show("请再次输入新密码");
    return;
  }
  if (tfConfigPwd->text() != tfNewpwd->text()) {
    kit::Toast::show("两次输入的密码不一致");
    return;
  }

  const std::string account = UserData::getAccount();
  const std::string newHash = FuncPublic::pwdMD5(account, tfNewpwd->text());
  const auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(PmrApi::updatepwd(UserData::getUtoken(), FuncPublic::pwdMD5(account, tfOldpwd->text()), newHash),
                      shared_from_this(), [weak, account, newHash](const TrellHTTPResult& result) {
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        kit::Toast::show("修改成功");
                        // The typed password is not kept after a change: the login screen
                        // offers an empty password field.
                        LoginInfo::save(account, newHash);
                        LoginPassword::forget();
                        const auto self = weak.lock();
                        if (const auto navigation = self ? self->navigationController() : nullptr) {
                          navigation->popViewController(true);
                        }
                      });
}

void UpdatePwdVC::keyboardHide() {
  tfOldpwd->resignFirstResponder();
  tfNewpwd->resignFirstResponder();
  tfConfigPwd->resignFirstResponder();
}
