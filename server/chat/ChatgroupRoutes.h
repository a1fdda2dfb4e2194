#pragma once

#include <optional>

#include "server/chat/ChatgroupCommands.h"
#include "server/routing/ApiAnswer.h"
#include "server/store/SchoolRecords.h"

namespace school {

class ApiRouter;
class Relay;
class SchoolStore;
struct ApiCall;

// The caller's chat groups under "/EaseMob/Chatgroups": the groups it belongs to, its own
// nickname in one, and leaving one. The caller is the login's account; a "username" naming
// anyone else is refused, so nobody renames or removes another member.
class ChatgroupRoutes {
 public:
  static constexpr const char* ownerCannotLeaveMessage = "群主不能退出群组";
  static constexpr const char* notOwnNameMessage = "只能修改自己的群组信息";
  static constexpr const char* blankNicknameMessage = "群昵称不能为空";

  // Without a relay the other members are not told of changes.
  ChatgroupRoutes(SchoolStore& store, Relay* relay);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer joinedGroups(const ApiCall& call);
  ApiAnswer editNickname(const ApiCall& call);
  ApiAnswer leave(const ApiCall& call);

  // The caller's membership of the named group, or why the caller may not act in it.
  kit::Result<GroupMember, ApiRefusal> callerMembership(const ApiCall& call, const Account& caller) const;

  SchoolStore& store_;
  ChatgroupCommands commands_;
};

}  // namespace school
