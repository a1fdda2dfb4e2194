#pragma once

#include <optional>
#include <string>

namespace kit {
class ViewController;
}

// The screens of other pieces that the chat screens open: the address book, a user's profile and
// a group's detail, pushed on the asking screen's navigation stack (none: nothing opens).

// The address book, from the message tab's contacts button and its empty view.
void openContactList(kit::ViewController& from);
// Where a user's profile was opened from, which its buttons and title follow.
struct UserDetailOrigin {
  // The user's name in the group the profile was opened from.
  std::optional<std::string> groupNickName = std::nullopt;
  // Opened from that user's own chat, whose "发消息" then only goes back.
  bool fromChat = false;
  // From the friend-finding screens: 1 from a request or the address book, the search's "status"
  // from a result.
  int flag = 0;
  // The navigation bar's title, where the opening screen names the user.
  std::optional<std::string> title = std::nullopt;
};
void openUserDetail(kit::ViewController& from, const std::string& easeName, const UserDetailOrigin& origin = {});
void openGroupChatDetail(kit::ViewController& from, const std::string& groupId);
