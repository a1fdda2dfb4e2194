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

ApiReply noSuchGroup() { return ApiReply::failure(ApiState::notFound, "群组不存在或你不在该群组中"); }
ApiReply writeFailed() { return ApiReply::failure(ApiState::serverError, "保存失败，请稍后再试"); }

}  // namespace

ChatgroupRoutes::ChatgroupRoutes(SchoolStore& store, Relay* relay) : store_(store), commands_(store, relay) {}

void ChatgroupRoutes::addTo(ApiRouter& router) {
  router.add("/EaseMob/Chatgroups/getJoinedChatgroups", Access::session(),
             [this](const ApiCall& call) { return joinedGroups(call); });
  router.add("/EaseMob/Chatgroups/editNickname", Access::session(), {"group_id"},
             [this](const ApiCall& call) { return editNickname(call); });
  router.add("/EaseMob/Chatgroups/delUsersFromChatgroups", Access::session(), {"group_id"},
             [this](const ApiCall& call) { return leave(call); });
}

ApiReply ChatgroupRoutes::joinedGroups(const ApiCall& call) {
  kit::Value rows = kit::Value::array();
  for (const auto& group : store_.chatGroupsOf(call.session->accountId)) {
    rows.push_back(
        {{"groupid", group.groupId}, {"groupname", group.name}, {"desc", group.description}, {"pic", group.pic}});
  }
  return ApiReply::success(std::move(rows));
}

std::optional<GroupMember> ChatgroupRoutes::callerMembership(const ApiCall& call, const Account& caller,
                                                             ApiReply& reply) const {
  const std::string& named = call.field("username");
  if (!named.empty() && named != caller.easemobUsername) {
    reply = ApiReply::failure(ApiState::badRequest, notOwnNameMessage);
    return std::nullopt;
  }
  const auto members = store_.groupMembers(call.field("group_id"));
  const auto own = std::find_if(members.begin(), members.end(),
                                [&](const GroupMember& member) { return member.accountId == caller.id; });
  if (own == members.end()) {
    // Outsiders learn nothing, not even that the group exists.
    reply = noSuchGroup();
    return std::nullopt;
  }
  return *own;
}

ApiReply ChatgroupRoutes::editNickname(const ApiCall& call) {
  const auto caller = store_.accountById(call.session->accountId);
  if (!caller) return noSuchGroup();
  ApiReply refusal;
  auto member = callerMembership(call, *caller, refusal);
  if (!member) return refusal;
  const std::string& nickname = call.field("nickname");
  if (isBlank(nickname)) return ApiReply::failure(ApiState::badRequest, blankNicknameMessage);
  member->groupNickname = trimmedText(nickname);
  if (auto refused = tooLong(StoredText::groupNickname, member->groupNickname)) {
    return ApiReply::failure(ApiState::badRequest, std::move(*refused));
  }
  if (!store_.setGroupNickname(member->groupId, caller->id, member->groupNickname)) return writeFailed();
  commands_.memberChanged(*member, *caller);
  return ApiReply::success();
}

ApiReply ChatgroupRoutes::leave(const ApiCall& call) {
  const auto caller = store_.accountById(call.session->accountId);
  if (!caller) return noSuchGroup();
  ApiReply refusal;
  const auto member = callerMembership(call, *caller, refusal);
  if (!member) return refusal;
  // Nothing hands the group on, so its owner stays.
  if (member->categ == "owner") return ApiReply::failure(ApiState::badRequest, ownerCannotLeaveMessage);
  if (!store_.removeGroupMember(member->groupId, caller->id)) return writeFailed();
  commands_.memberLeft(member->groupId, *caller);
  return ApiReply::success();
}

}  // namespace school
