#pragma once

#include <memory>

#include "app/frame/BaseViewController.h"
#include "kit/ui/TextField.h"

// The password change of the logged-in user, pushed from the settings screen. It also updates
// the saved credentials, so that the silent re-login keeps working.
class UpdatePwdVC : public BaseViewController {
 public:
  void viewDidLoad() override;

  void addFieldView();
  void clickSubmit();
  void keyboardHide();

  std::shared_ptr<kit::TextField> tfOldpwd;
  std::shared_ptr<kit::TextField> tfNewpwd;
  std::shared_ptr<kit::TextField> tfConfigPwd;
};
