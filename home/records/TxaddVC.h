#pragma once

#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"
#include "widgets/DatePickerView.h"

class XMTextView;

namespace kit {
class Button;
}

// "添加定时提醒": a reminder's text and a time of day today, picked in the shared picker panel.
class TxaddVC : public BaseViewController, public DatePickerViewDelegate {
 public:
  TxaddVC();

  void viewDidLoad() override;

  const std::shared_ptr<XMTextView>& tvContent() const { return tvContent_; }
  const std::shared_ptr<kit::Button>& timebtn() const { return timebtn_; }
  const std::string& strTime() const { return strTime_; }

  void clickSelectTime();
  void clickSubmit();
  void doChangeDate(kit::DatePicker& datePicker) override;

 private:
  void showGrawView();

  std::shared_ptr<XMTextView> tvContent_;
  std::shared_ptr<kit::Button> timebtn_;
  std::string strTime_;  // "HH:mm"; empty until a time is picked
};
