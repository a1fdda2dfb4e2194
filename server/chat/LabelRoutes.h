#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/chat/LabelBook.h"
#include "server/routing/ApiAnswer.h"
#include "server/store/SchoolRecords.h"

namespace school {

class ApiRouter;
class FriendBook;
class SchoolStore;
struct ApiCall;

// The friend labels under "/EaseMob/Friend": the owner is the login's account, never the "owner"
// a client sends, and a label holds only the owner's friends.
class LabelRoutes {
 public:
  static constexpr const char* blankNameMessage = "分组名不能为空";
  static constexpr const char* noMembersMessage = "还没有添加分组成员";
  static constexpr const char* malformedFriendsMessage = "好友列表格式不正确";
  static constexpr std::size_t kMostMembers = 500;  // names in one request's list
  static constexpr const char* tooManyMembersMessage = "一次最多添加500位好友";
  static constexpr const char* notFriendMessage = "只能把自己的好友加入分组";

  LabelRoutes(SchoolStore& store, FriendBook& friends, LabelBook& labels);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer labelList(const ApiCall& call);
  ApiAnswer deleteLabel(const ApiCall& call);
  ApiAnswer labelFriends(const ApiCall& call);
  ApiAnswer addLabel(const ApiCall& call);
  ApiAnswer renameLabel(const ApiCall& call);
  ApiAnswer addMembers(const ApiCall& call);
  ApiAnswer removeMember(const ApiCall& call);

  // The accounts of a "friends" field: a JSON array of the owner's friends' messaging names, at
  // least one; anything else is refused with the reply to give.
  kit::Result<std::vector<RecordId>, ApiRefusal> friendsNamed(RecordId owner, const std::string& field) const;
  // Members that are no longer friends are left out.
  std::vector<Account> friendsAmong(RecordId owner, const std::vector<RecordId>& members) const;

  SchoolStore& store_;
  FriendBook& friends_;
  LabelBook& labels_;
};

}  // namespace school
