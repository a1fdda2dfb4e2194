/*
 * Serves the caller's chat group requests from the store and, once a change is saved, has
 * ChatgroupCommands tell the other members. Each changing route first resolves the session's
 * account, then its membership through callerMembership, and only then validates and writes, so a
 * refused or unsaved request sends nothing.
 */
#include "server/chat/ChatgroupRoutes.h"

#include <algorithm>

#include "server/routing/ApiCall.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/BlankText.h"
#include "server/routing/TextLimits.h"
#include "server/schoolday/MailboxFields.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

kit::Failure<ApiRefusal> noSuchGroup() { return refuse(ApiState::notFound, "群组不存在或你不在该群组中"); }

}  // namespace

ChatgroupRoutes::ChatgroupRoutes(SchoolStore& store, Relay* relay) : store_(store), commands_(store, relay) {}

void ChatgroupRoutes::addTo(ApiRouter& router) {
  // Only the two changing routes name "group_id" in their field list; listing the groups needs
  // none.
  router.add("/EaseMob/Chatgroups/getJoinedChatgroups", Access::session(),
             [this](const ApiCall& call) { return joinedGroups(call); });
  router.add("/EaseMob/Chatgroups/editNickname", Access::session(), {"group_id"},
             [this](const ApiCall& call) { return editNickname(call); });
  router.add("/EaseMob/Chatgroups/delUsersFromChatgroups", Access::session(), {"group_id"},
             [this](const ApiCall& call) { return leave(call); });
}

// An account in no group gets an empty array, not an error.
ApiAnswer ChatgroupRoutes::joinedGroups(const ApiCall& call) {
  kit::Value rows = kit::Value::array();
  for (const auto& group : store_.chatGroupsOf(call.session->accountId)) {
    rows.push_back(
        {{"groupid", group.groupId}, {"groupname", group.name}, {"desc", group.description}, {"pic", group.pic}});
  }
  return ApiReply::success(std::move(rows));
}

kit::Result<GroupMember, ApiRefusal> ChatgroupRoutes::callerMembership(const ApiCall& call,
                                                                       const Account& caller) const {
  // An empty "username" stands for the caller; any other value must equal the caller's messaging
  // username exactly.
  const std::string& named = call.field("username");
  if (!named.empty() && named != caller.easemobUsername) return refuse(ApiState::badRequest, notOwnNameMessage);
  const auto members = store_.groupMembers(call.field("group_id"));
  const auto own = std::find_if(members.begin(), members.end(),
                                [&](const GroupMember& member) { return member.accountId == caller.id; });
  // Outsiders learn nothing, not even that the group exists.
  if (own == members.end()) return noSuchGroup();
  return *own;
}

ApiAnswer ChatgroupRoutes::editNickname(const ApiCall& call) {
  const auto caller = store_.accountById(call.session->accountId);
  // A session whose account no longer exists gets the same answer as an outsider.
  if (!caller) return noSuchGroup();
  auto member = KIT_TRY(callerMembership(call, *caller));
  const std::string& nickname = call.field("nickname");
  // Blankness is judged before trimming and the length limit after it, so surrounding spaces never
  // count against the limit.
  if (isBlank(nickname)) return refuse(ApiState::badRequest, blankNicknameMessage);
  member.groupNickname = trimmedText(nickname);
  KIT_TRY(withinLimit(StoredText::groupNickname, member.groupNickname));
  if (!store_.setGroupNickname(member.groupId, caller->id, member.groupNickname)) return refuseUnsaved();
  // The other members are told only after the nickname is saved, and the member copy carries the
  // new nickname into the message.
  commands_.memberChanged(member, *caller);
  return ApiReply::success();
}

ApiAnswer ChatgroupRoutes::leave(const ApiCall& call) {
  const auto caller = store_.accountById(call.session->accountId);
  if (!caller) return noSuchGroup();
  const auto member = KIT_TRY(callerMembership(call, *caller));
  // Nothing hands the group on, so its owner stays.
  if (member.categ == "owner") return refuse(ApiState::badRequest, ownerCannotLeaveMessage);
  // The leaver is removed from the store before memberLeft reads the member list, so the message
  // reaches only those who remain.
  if (!store_.removeGroupMember(member.groupId, caller->id)) return refuseUnsaved();
  commands_.memberLeft(member.groupId, *caller);
  return ApiReply::success();
}

}  // namespace school
