#pragma once

#include <memory>
#include <optional>

#include "app/frame/BaseViewController.h"
#include "kit/ui/TextView.h"
#include "schoolday/requests/RemarkInput.h"
#include "widgets/DatePickerView.h"

namespace kit {
class Label;
}

// "我要请假": the leave request form, a remark and a span of days from today on.
class QDleaveVC : public BaseViewController, public kit::TextViewDelegate, public DatePickerViewDelegate {
 public:
  // Which date the open date panel sets.
  static constexpr int startTag = 1;
  static constexpr int endTag = 2;

  QDleaveVC();

  void viewDidLoad() override;

  void showGrawView();
  void clicklist();
  void clickSelectTime(int tag);
  void doChangeDate(kit::DatePicker& datePicker) override;
  void doCityChange(kit::PickerView& pickerView) override;
  void textViewDidChange(kit::TextView& textView) override;
  void clickSubmit();

  const RemarkInput& remark() const { return *remark_; }
  const std::shared_ptr<kit::Label>& startlab() const { return startlab_; }
  const std::shared_ptr<kit::Label>& endlab() const { return endlab_; }

 private:
  std::shared_ptr<kit::Label> addDateButton(double y, int tag, const std::string& caption);
  // Success, or why the form cannot be sent as the toast says it.
  FormCheck check() const;

  std::optional<RemarkInput> remark_;
  std::shared_ptr<kit::Label> startlab_;
  std::shared_ptr<kit::Label> endlab_;
  int falg_ = startTag;
};
