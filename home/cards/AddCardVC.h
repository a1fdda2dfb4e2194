#pragma once

#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"

namespace kit {
class TextField;
}

// "添加考勤卡": binds one card number to the user, or to the parent the card list is of.
class AddCardVC : public BaseViewController {
 public:
  AddCardVC();

  // Empty for one's own cards.
  void setParent_id(std::string parentId) { parent_id_ = std::move(parentId); }
  const std::shared_ptr<kit::TextField>& tfcard() const { return tfcard_; }

  void viewDidLoad() override;
  void clickAddCard();

 private:
  void addTextInput();

  std::string parent_id_;
  std::shared_ptr<kit::TextField> tfcard_;
};
