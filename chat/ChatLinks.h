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
// `groupNickName`: the user's name in the group the profile was opened from. `fromChat`: opened
// from that user's own chat, whose "发消息" then only goes back.
void openUserDetail(kit::ViewController& from, const std::string& easeName,
                    const std::optional<std::string>& groupNickName, bool fromChat);
// From the friend-finding screens, with the profile's flag: 1 from a request, the search's
// "status" from a result.
void openFriendDetail(kit::ViewController& from, const std::string& easeName, int flag);
void openGroupChatDetail(kit::ViewController& from, const std::string& groupId);
