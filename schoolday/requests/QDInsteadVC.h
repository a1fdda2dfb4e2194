/*
 * Declares the pick-up report screen as a view controller that also hears its remark text view and
 * its text fields. It keeps the RemarkInput box, the tfName_ and tftel_ fields, a confirm button
 * and the int confirm_ that the read accessors expose.
 */
#pragma once

#include <memory>
#include <optional>

#include "app/frame/BaseViewController.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "schoolday/requests/RemarkInput.h"

namespace kit {
class Button;
}

// "代接报备": tells the kindergarten who picks the child up today, and whether a teacher must
// confirm it at the gate.
class QDInsteadVC : public BaseViewController, public kit::TextViewDelegate, public kit::TextFieldDelegate {
 public:
  static constexpr int confirmTag = 2;

  QDInsteadVC();

  void viewDidLoad() override;

  void showGrawView();
  void clicklist();
  void clickConfirm();
  void textViewDidChange(kit::TextView& textView) override;
  void hideInputView();
  void clickSubmit();

  // Dereferences the optional without a check, so it may be called only after remark_ has been
  // filled.
  const RemarkInput& remark() const { return *remark_; }
  const std::shared_ptr<kit::TextField>& tfName() const { return tfName_; }
  const std::shared_ptr<kit::TextField>& tftel() const { return tftel_; }
  int confirm() const { return confirm_; }

 private:
  std::shared_ptr<kit::TextField> addFieldRow(double y, const std::string& placeholder);

  std::optional<RemarkInput> remark_;
  std::shared_ptr<kit::TextField> tfName_;
  std::shared_ptr<kit::TextField> tftel_;
  std::shared_ptr<kit::Button> confirmButton_;
  int confirm_ = 0;
};
