#include "account/LoginViewController.h"

#include "account/ForgetPwdVC.h"
#include "account/FormField.h"
#include "account/LoginInfo.h"
#include "core/api/PmrReply.h"
#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/LoginFinisher.h"
#include "core/records/LoginPassword.h"
#include "core/records/UserData.h"
#include "core/text/ObjectForKey.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/EndEditingTap.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/ScreenEdgePanGestureRecognizer.h"
#include "kit/ui/Toast.h"

namespace {

constexpr kit::Color kBackgroundColor = kit::Color::rgb(245, 245, 245);
constexpr double kFieldFontSize = 13;

}  // namespace

void LoginViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showInitView();
  kit::EndEditingTap::install(view());
  kit::Application::shared().setApplicationIconBadgeNumber(0);
}

void LoginViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  if (const auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(true, false);
    navigation->interactivePopGestureRecognizer()->setEnabled(false);
  }
}

void LoginViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  if (const auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false, false);
    navigation->interactivePopGestureRecognizer()->setEnabled(true);
  }
}

void LoginViewController::showInitView() {
  const auto root = view();
  const double width = kit::Device::screenWidth();
  const double height = kit::Device::screenHeight();
  const double rowHeight = width / 8;

  root->setBackgroundColor(kBackgroundColor);
  FuncPublic::createImageView(root, "login_bg", kit::Rect(0, 0, width, height));
  FuncPublic::createImageView(root, "login_icon", kit::Rect((width - 80) / 2, height / 6, 80, 80));
  FuncPublic::createLabel(root, "芽芽屋", kit::Rect(0, height / 6 + 85, width, 20), 22, false,
                          kit::TextAlignment::center, 1, 0, kit::Color::whiteColor());

  const auto delegate = kit::sharedSelf(this);

  const double phoneY = height / 6 + 143;
  FuncPublic::createImageView(root, "login_user", kit::Rect(50, phoneY, width - 100, rowHeight));
  tfphone = FormField::add(root, kit::Rect(105, phoneY, width - 160, rowHeight), "请输入您的手机号码", kFieldFontSize);
  tfphone->setKeyboardType(kit::KeyboardType::numberPad);
  tfphone->setClearButtonMode(kit::TextFieldViewMode::whileEditing);
  tfphone->setDelegate(delegate);

  const double passwordY = phoneY + rowHeight + 12;
  FuncPublic::createImageView(root, "login_pwd", kit::Rect(50, passwordY, width - 100, rowHeight));
  tfpwd = FormField::add(root, kit::Rect(105, passwordY, width - 160, rowHeight), "请输入密码", kFieldFontSize);
  tfpwd->setSecureTextEntry(true);
  tfpwd->setReturnKeyType(kit::ReturnKeyType::done);
  tfpwd->setDelegate(delegate);

  const double buttonY = passwordY + rowHeight + 18;
  FuncPublic::createButton(root, "登 录", "login_btn", FuncPublic::ButtonKind::backgroundImage,
                           kit::Rect(50, buttonY, width - 100, rowHeight), delegate, &LoginViewController::pressLogin,
                           0, kit::Color::whiteColor(), 17);
  FuncPublic::createButton(root, "忘记密码？", "", FuncPublic::ButtonKind::backgroundImage,
                           kit::Rect(60, buttonY + rowHeight + 10, 80, 30), delegate,
                           &LoginViewController::clickForgetPwd, 0, kit::Color::whiteColor(), 13);
  FuncPublic::createLabel(root, "v" + kit::Bundle::shortVersion() + " ", kit::Rect(0, height - 25, width, 20), 13,
                          false, kit::TextAlignment::center, 1, 0, kit::Color::grayColor());

  tfphone->setText(LoginInfo::name());
  tfpwd->setText(LoginPassword::saved());
}

void LoginViewController::pressLogin() {
  keyboardHide();
  const std::string phone = tfphone->text();
  if (!FuncPublic::checkTel(phone)) return;
  const std::string password = tfpwd->text();
  if (FuncPublic::isEmpty(password)) {
    kit::Toast::show("请输入密码");
    return;
  }

  const std::string passwordHash = FuncPublic::pwdMD5(phone, password);
  const auto call = PmrApi::login(phone, passwordHash, FuncPublic::GetkeychainUUID(), kit::Device::systemVersion());
  // No owner: the screen shows the HUD itself and keeps it up through the messaging login.
  kit::ProgressHUD::show();
  PmrRequest::postUrl(call, nullptr, [phone, passwordHash, password](const TrellHTTPResult& result) {
    finishLogin(result, phone, passwordHash, password);
  });
}

void LoginViewController::finishLogin(const TrellHTTPResult& result, const std::string& phone,
                                      const std::string& passwordHash, const std::string& password) {
  if (!PmrRequest::isOK(result, nullptr)) {
    kit::ProgressHUD::dismiss();
    return;
  }
  const kit::Value data = PmrReply::dataDictionary(result->body);
  // Without a messaging account nothing is saved: this login cannot be completed or renewed
  // until the server repairs it.
  if (LoginFinisher::hasMessagingAccount(data)) {
    LoginInfo::save(phone, passwordHash);
    LoginPassword::save(password);
  }
  LoginFinisher::finish(data, "缺少登录数据", [](LoginFinisher::Outcome outcome) {
    if (outcome == LoginFinisher::Outcome::loggedIn) {
      if (const auto route = AppContext::current().loginRoute) route->showTabBar();
      kit::Toast::show("登录成功，欢迎来到芽芽屋！");
    }
    kit::ProgressHUD::dismiss();
  });
}

void LoginViewController::clickForgetPwd() { presentViewController(std::make_shared<ForgetPwdVC>(), true); }

void LoginViewController::keyboardHide() {
  tfphone->resignFirstResponder();
  tfpwd->resignFirstResponder();
  setLifted(false);
}

void LoginViewController::textFieldDidBeginEditing(kit::TextField&) { setLifted(true); }

void LoginViewController::textFieldDidEndEditing(kit::TextField&) { setLifted(false); }

bool LoginViewController::textFieldShouldReturn(kit::TextField& textField) {
  if (&textField == tfphone.get()) {
    tfpwd->becomeFirstResponder();
  } else if (&textField == tfpwd.get()) {
    pressLogin();
  }
  return true;
}

void LoginViewController::setLifted(bool lifted) {
  if (kit::Device::screenHeight() > shortScreenHeight) return;
  // Moved by a transform: the window lays its root out again whenever something is added to it
  // (the keyboard, a toast), which would undo a changed frame.
  const auto root = view();
  const kit::AffineTransform moved = kit::AffineTransform::translation(0, lifted ? -shortScreenLift : 0);
  kit::animate(liftDuration, [root, moved] { root->setTransform(moved); });
}
