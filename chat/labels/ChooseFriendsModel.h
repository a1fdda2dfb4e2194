#pragma once

#include <any>
#include <string>

#include "chat/contacts/FriendModel.h"
#include "widgets/ChineseString.h"

// One friend the picker offers, and whether it is chosen.
struct ChooseFriendsModel {
  static constexpr const char* chosen = "1";
  static constexpr const char* notChosen = "0";

  std::string selectState = notChosen;
  ChineseString friendInfo;  // its `param` is the FriendModel
  std::string imageId;       // the friend's running number over the whole list: its avatar's id in the strip

  bool isChosen() const { return selectState == chosen; }
  FriendModel person() const { return std::any_cast<FriendModel>(friendInfo.param); }
};
