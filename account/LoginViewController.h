#pragma once

#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"
#include "core/http/TrellHTTPResult.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TextField.h"

// Signing in with a phone number and a password. It is the window's root, without a navigation
// controller, whenever no login is in force; a successful login stores the login state, signs in
// to the messaging client too and hands the window to the tab shell.
class LoginViewController : public BaseViewController, public kit::TextFieldDelegate {
 public:
  // Screens at most this high move up while a field is edited, to keep it above the keyboard.
  static constexpr double shortScreenHeight = 480;
  static constexpr double shortScreenLift = 100;
  static constexpr double liftDuration = 0.3;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Lays the screen out and fills the fields from the last login.
  void showInitView();
  // Checks the fields and sends the login (the login button, Return in the password field).
  void pressLogin();
  // Presents the password reset.
  void clickForgetPwd();
  // Resigns both fields and lowers a lifted screen.
  void keyboardHide();

  void textFieldDidBeginEditing(kit::TextField& textField) override;
  void textFieldDidEndEditing(kit::TextField& textField) override;
  bool textFieldShouldReturn(kit::TextField& textField) override;

  std::shared_ptr<kit::TextField> tfphone;
  std::shared_ptr<kit::TextField> tfpwd;

 private:
  static void finishLogin(const TrellHTTPResult& result, const std::string& phone, const std::string& passwordHash,
                          const std::string& password);
  void setLifted(bool lifted);
};
