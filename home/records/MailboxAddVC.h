#pragma once

#include <cstddef>
#include <memory>

#include "app/frame/BaseViewController.h"
#include "kit/ui/TextView.h"

class XMTextView;

namespace kit {
class Label;
}

// The letter form of the principal's mailbox: at most 200 characters, counted as they are typed.
class MailboxAddVC : public BaseViewController, public kit::TextViewDelegate {
 public:
  static constexpr std::size_t kMaxLength = 200;

  MailboxAddVC();

  void viewDidLoad() override;
  void textViewDidChange(kit::TextView& textView) override;

  const std::shared_ptr<XMTextView>& tvContent() const { return tvContent_; }
  const std::shared_ptr<kit::Label>& wordCount() const { return wordCount_; }
  void clickSubmit();

 private:
  void showGrawView();

  std::shared_ptr<XMTextView> tvContent_;
  std::shared_ptr<kit::Label> wordCount_;
};
