#pragma once

#include <string>

#include "chat/contacts/FriendModel.h"
#include "widgets/ChineseString.h"

// One friend the picker offers, and whether it is chosen.
struct ChooseFriendsModel {
  static constexpr const char* chosen = "1";
  static constexpr const char* notChosen = "0";

  std::string selectState = notChosen;
  ChineseString<FriendModel> friendInfo;
  std::string imageId;  // the friend's running number over the whole list: its avatar's id in the strip

  bool isChosen() const { return selectState == chosen; }
  const FriendModel& person() const { return friendInfo.param; }
};
