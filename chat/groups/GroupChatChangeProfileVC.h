#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"

namespace kit {
class TextField;
}

// One short text edited in a single field and handed back to the opener on "保存": the user's
// nickname in a chat group, or a friend label's name. The opener decides what the text means;
// the screen checks nothing and sends nothing.
class GroupChatChangeProfileVC : public BaseViewController {
 public:
  static constexpr int groupNicknameType = 2;
  static constexpr int labelNameType = 3;
  static constexpr const char* placeholder = "请输入分组名称";

  // Receives the field's text at the moment of saving (maybe empty) and the edit screen.
  using CallBack = std::function<void(const std::string& text, GroupChatChangeProfileVC& screen)>;

  GroupChatChangeProfileVC(std::string groupNickname, int type, CallBack callback);
  // Named apart from the first: both take a text and a type.
  static std::shared_ptr<GroupChatChangeProfileVC> withLabelName(std::string labelName, int type, CallBack callback);

  void viewDidLoad() override;

  // "保存": hands the text over, then closes, whatever the opener did with it.
  void update();

  int changeType() const { return changeType_; }
  std::shared_ptr<kit::TextField> textField() const { return textField_.lock(); }

 private:
  void UI();

  int changeType_ = groupNicknameType;
  std::string groupNickname_;
  std::string labelName_;
  CallBack callBack_;
  std::weak_ptr<kit::TextField> textField_;
};
