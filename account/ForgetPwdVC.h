#pragma once

#include <memory>

#include "app/frame/BaseViewController.h"
#include "kit/foundation/Timer.h"
#include "kit/ui/Button.h"
#include "kit/ui/TextField.h"

// The password reset for a user who cannot log in, presented from the login screen: an SMS code
// to the phone number, then a new password with that code.
class ForgetPwdVC : public BaseViewController {
 public:
  // Seconds before another code may be requested.
  static constexpr int codeInterval = 60;

  ~ForgetPwdVC() override;

  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;

  // Back to the login screen.
  void funBack();
  void addFieldView();
  // Asks for an SMS code (the code button, which passes itself).
  void clickSmsCode(kit::Button& sender);
  // One second of the countdown before another code may be asked for.
  void timerDown();
  void clickSubmit();
  void keyboardHide();

  std::shared_ptr<kit::TextField> tftel;
  std::shared_ptr<kit::TextField> tfpwd;
  std::shared_ptr<kit::TextField> tfcode;
  std::shared_ptr<kit::Button> btncode;
  int TimerCode = 0;
  std::shared_ptr<kit::Timer> mTimer;

 private:
  void startCountdown();
  void scheduleTimerDown();
  void stopTimer();
};
