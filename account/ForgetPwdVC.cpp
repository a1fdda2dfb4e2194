#include "account/ForgetPwdVC.h"

#include <string>

#include "account/PasswordForm.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/EndEditingTap.h"
#include "kit/ui/Toast.h"

namespace {

constexpr const char* kCodeButtonTitle = "获取验证码";
constexpr double kTitleFontSize = 15;

std::string countdownTitle(int seconds) { return std::to_string(seconds) + "秒后重试"; }

}  // namespace

ForgetPwdVC::~ForgetPwdVC() { stopTimer(); }

void ForgetPwdVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const auto self = kit::sharedSelf(this);
  FuncPublic::Func().Navi(self, "忘记密码", false);
  view()->setBackgroundColor(PasswordForm::backgroundColor);
  FuncPublic::createButton(view(), "", "pmr_back.png", FuncPublic::ButtonKind::imageBesideTitle,
                           kit::Rect(0, 20, 44, 44), self, &ForgetPwdVC::funBack, 0, std::nullopt, 0);
  addFieldView();
  kit::EndEditingTap::install(view());
}

void ForgetPwdVC::didReceiveMemoryWarning() {
  BaseViewController::didReceiveMemoryWarning();
  stopTimer();
}

void ForgetPwdVC::funBack() { dismissViewController(true); }

void ForgetPwdVC::addFieldView() {
  const auto root = view();
  const auto self = kit::sharedSelf(this);
  const double width = kit::Device::screenWidth();
  const double rowHeight = PasswordForm::rowHeight();
  const bool narrow = PasswordForm::isNarrowScreen();
  const double iconTop = narrow ? 13 : 15;
  const double phoneY = 84;
  const double passwordY = narrow ? 143 : 147;
  const double codeY = narrow ? 202 : 210;

  PasswordForm::addRowImage(root, kit::Rect(20, phoneY, width - 40, rowHeight));
  FuncPublic::createImageView(root, "fgt_tel", kit::Rect(35, phoneY + iconTop, 13, 18));
  tftel = PasswordForm::addField(root, kit::Rect(55, phoneY, width - 80, rowHeight), "请输入手机号");
  tftel->setKeyboardType(kit::KeyboardType::phonePad);

  PasswordForm::addRowImage(root, kit::Rect(20, passwordY, width - 40, rowHeight));
  FuncPublic::createImageView(root, "fgt_pwd", kit::Rect(35, passwordY + iconTop, 14, 17));
  tfpwd = PasswordForm::addField(root, kit::Rect(55, passwordY, width - 80, rowHeight), "请输入新密码");
  tfpwd->setSecureTextEntry(true);

  PasswordForm::addRowImage(root, kit::Rect(20, codeY, 130, rowHeight));
  tfcode = PasswordForm::addField(root, kit::Rect(35, codeY, 110, rowHeight), "短信验证码");
  tfcode->setKeyboardType(kit::KeyboardType::phonePad);
  btncode = FuncPublic::createButton(root, kCodeButtonTitle, "fgt_btn", FuncPublic::ButtonKind::backgroundImage,
                                     kit::Rect(160, codeY, width - 180, rowHeight), kit::Control::Action{}, 0,
                                     kit::Color::whiteColor(), kTitleFontSize);
  btncode->addTarget(self, &ForgetPwdVC::clickSmsCode, kit::ControlEvent::touchUpInside);

  FuncPublic::createButton(root, "提交", "", FuncPublic::ButtonKind::backgroundImage, kit::Rect(width - 44, 20, 44, 44),
                           self, &ForgetPwdVC::clickSubmit, 0, kit::Color::whiteColor(), kTitleFontSize);
}

void ForgetPwdVC::clickSmsCode(kit::Button&) {
  keyboardHide();
  const std::string tel = tftel->text();
  if (!FuncPublic::checkTel(tel)) return;

  const auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(PmrApi::smscode(tel), shared_from_this(), [weak](const TrellHTTPResult& result) {
    if (!PmrRequest::isOK(result, nullptr)) return;
    kit::Toast::show("发送成功，请注意查收");
    if (const auto self = weak.lock()) self->startCountdown();
  });
}

void ForgetPwdVC::startCountdown() {
  btncode->setEnabled(false);
  btncode->setTitle(countdownTitle(codeInterval));
  btncode->setTitleColor(kit::Color::grayColor());
  TimerCode = codeInterval;
  scheduleTimerDown();
}

void ForgetPwdVC::timerDown() {
  --TimerCode;
  btncode->setTitle(countdownTitle(TimerCode));
  if (TimerCode > 0) {
    scheduleTimerDown();
    return;
  }
  stopTimer();
  btncode->setEnabled(true);
  btncode->setTitleColor(kit::Color::whiteColor());
  btncode->setTitle(kCodeButtonTitle);
}

void ForgetPwdVC::scheduleTimerDown() {
  mTimer = kit::Timer::scheduled(1, false, kit::bindWeak(this, &ForgetPwdVC::timerDown));
}

void ForgetPwdVC::stopTimer() {
  if (mTimer) mTimer->invalidate();
  mTimer.reset();
}

void ForgetPwdVC::clickSubmit() {
  keyboardHide();
  const std::string tel = tftel->text();
  const std::string password = tfpwd->text();
  const std::string code = tfcode->text();
  if (!FuncPublic::checkTel(tel)) return;
  if (FuncPublic::isEmpty(password)) {
    kit::Toast::show("请输入新密码");
    return;
  }
  if (!FuncPublic::checkPwd(password)) return;
  if (FuncPublic::isEmpty(code)) {
    kit::Toast::show("请输入验证码");
    return;
  }

  const auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(PmrApi::forgetpwd(tel, FuncPublic::pwdMD5(tel, password), code), shared_from_this(),
                      [weak](const TrellHTTPResult& result) {
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        kit::Toast::show("成功");
                        if (const auto self = weak.lock()) self->funBack();
                      });
}

void ForgetPwdVC::keyboardHide() {
  tftel->resignFirstResponder();
  tfpwd->resignFirstResponder();
  tfcode->resignFirstResponder();
}
