#pragma once

#include <string>
#include <vector>

#include "chat/contacts/FamilyMember.h"
#include "chat/contacts/FriendModel.h"
#include "chat/friends/ReceivedFriendRequest.h"
#include "chat/labels/GroupingModel.h"
#include "chat/search/FoundUser.h"
#include "core/api/PmrApi.h"

// The chat subsystem's requests of the school API, for PmrRequest::postUrl: friends, friend
// requests and labels under "/Friend", chat groups and members under "/Chatgroups" on the messaging
// side, and the invitation and relatives' lists. "owner" (the group calls' "username") is always
// the logged-in user's messaging user name, so no caller passes it.
//
// Its readers turn a reply into the records the screens hold, once, where the reply lands. The
// cached kinds (friends, labels) are stored as they are read, since their records are store rows;
// a reply that is not what was asked for reads as no rows. The chat groups and their members
// download themselves, so their records read their own replies.
class ChatApi {
 public:
  // "/Friend/list": the user's friends.
  static PmrApi::Call friendList();
  // "/Friend/isFriend": whether the user and `friendName` are still friends.
  static PmrApi::Call isFriend(const std::string& friendName);
  // "/Friend/reqlist": the friend requests the user received.
  static PmrApi::Call reqlist();
  // "/Friend/accept": accepts the request of `friendName`.
  static PmrApi::Call accept(const std::string& friendName);
  // "/Friend/search": the users whose name or phone number matches `text`, as typed.
  static PmrApi::Call search(const std::string& text);
  // "/Friend/request": asks `friendName` to be friends, with the verification text.
  static PmrApi::Call request(const std::string& friendName, const std::string& remark);
  // "/Friend/delete": ends the friendship with `friendName`, named in the query and in the signed body.
  static PmrApi::Call friendDelete(const std::string& friendName);
  // "/friend/detail": another user's profile, by messaging user name.
  static PmrApi::Call friendDetail(const std::string& friendName);

  // "/Friend/getLabelList": the user's friend labels.
  static PmrApi::Call getLabelList();
  // "/Friend/delLabel"
  static PmrApi::Call delLabel(const std::string& labelId);
  // "/Friend/addLabel": a new label with its first members.
  static PmrApi::Call addLabel(const std::string& labelName, const std::vector<std::string>& friendNames);
  // "/Friend/editLabelName"
  static PmrApi::Call editLabelName(const std::string& labelId, const std::string& labelName);
  // "/Friend/getFriendListByLabel": the friends filed under a label.
  static PmrApi::Call getFriendListByLabel(const std::string& labelId);
  // "/Friend/addFriend2Label"
  static PmrApi::Call addFriend2Label(const std::vector<std::string>& friendNames, const std::string& labelId);
  // "/Friend/delFriend2Label"
  static PmrApi::Call delFriend2Label(const std::string& friendName, const std::string& labelId);

  // "/Chatgroups/getJoinedChatgroups": the groups the user is in.
  static PmrApi::Call getJoinedChatgroups();
  // "/Chatgroups/getChatgroups?": one group's profile.
  static PmrApi::Call getChatgroups(const std::string& groupId);
  // "/Chatgroups/getChatgroupsUsers?": one group's members.
  static PmrApi::Call getChatgroupsUsers(const std::string& groupId);
  // "/Chatgroups/editNickname": the user's own name inside a group.
  static PmrApi::Call editNickname(const std::string& groupId, const std::string& nickname);
  // "/Chatgroups/delUsersFromChatgroups?": the user leaves a group.
  static PmrApi::Call delUsersFromChatgroups(const std::string& groupId);

  // "/share/invit": what an invitation to the application sends.
  static PmrApi::Call shareInvit();
  // "/user/parents": the other parents of the child's class.
  static PmrApi::Call userParents();
  // "/user/friends": the child's relatives.
  static PmrApi::Call userFriends();

  // "/Friend/list": the user's friends, in server order, stored; cached friends the list no
  // longer names are deleted first.
  static std::vector<FriendModel> friendList(const kit::Value& reply);
  // "/Friend/getFriendListByLabel": the label's friends, in server order, stored.
  static std::vector<FriendModel> friends(const kit::Value& reply);
  // "/user/parents" and "/user/friends": the child's family, in server order.
  static std::vector<FamilyMember> family(const kit::Value& reply);
  // "/Friend/reqlist": the requests the user received, in server order.
  static std::vector<ReceivedFriendRequest> friendRequests(const kit::Value& reply);
  // "/Friend/search": the users found, each also cached as a user.
  static std::vector<FoundUser> foundUsers(const kit::Value& reply);
  // "/share/invit": the invitation content, as the shares and the text message read it.
  static kit::Value invitation(const kit::Value& reply);
  // "/Friend/isFriend": whether the reply says the two are no longer friends.
  static bool saysNotFriends(const kit::Value& reply);

  // "/Friend/getLabelList": the user's labels, replacing the cached ones.
  static std::vector<GroupingModel> labels(const kit::Value& reply);
  // The new label's id in a "/Friend/addLabel" reply.
  static std::string newLabelId(const kit::Value& reply);

  // "/Friend/isFriend" answers this when the two are no longer friends.
  static constexpr int notFriendsState = 400;
  // "/Friend/request" answers these when the two are friends already.
  static constexpr int alreadyFriendsState = 1201;
  static constexpr int becameFriendsState = 1202;

 private:
  ChatApi() = delete;
};
