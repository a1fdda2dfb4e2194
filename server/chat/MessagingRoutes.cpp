/*
 * Registers the four "/EaseMob" messaging routes and answers them from SchoolStore, which is the
 * only state held. messagingAccount hands out the messaging name of an account and creates its
 * credentials the first time they are asked for. userInfo answers only for users of the caller's
 * kindergarten. Both chat-group routes go through groupOfMember, which gives the same refusal for
 * a group that is missing and for one the caller is not in.
 */
#include "server/chat/MessagingRoutes.h"

#include <algorithm>

#include "server/access/Crypto.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/RequestNumber.h"
#include "server/store/RecordJson.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

// One refusal serves both an unknown account and an account outside the caller's kindergarten, so
// the reply cannot tell the two apart.
kit::Failure<ApiRefusal> noSuchUser() { return refuse(ApiState::notFound, "用户不存在"); }

}  // namespace

MessagingRoutes::MessagingRoutes(SchoolStore& store) : store_(store) {}

void MessagingRoutes::addTo(ApiRouter& router) {
  // The login screen asks for a missing messaging account before it stores the token: such a
  // request is signed with the device the account has just logged in from.
  router.add("/EaseMob/Index/getEaseMobInfoById",
             Access::sessionOrDevice([this](const FormFields&, const FormFields& query, double now) {
               // The device check is made against the live devices of the account named in acc_id;
               // a missing or unparsable acc_id yields an empty device list.
               const auto id = recordIdFrom(fieldOf(query, "acc_id"));
               return id ? store_.liveDevicesOf(*id, now) : std::vector<std::string>();
             }),
             [this](const ApiCall& call) { return messagingAccount(call); });
  router.add("/EaseMob/Index/info", Access::session(), {"username"},
             [this](const ApiCall& call) { return userInfo(call); });
  router.add("/EaseMob/Chatgroups/getChatgroups", Access::session(), {"group_id"},
             [this](const ApiCall& call) { return chatGroup(call); });
  router.add("/EaseMob/Chatgroups/getChatgroupsUsers", Access::session(), {"group_id"},
             [this](const ApiCall& call) { return chatGroupMembers(call); });
}

ApiAnswer MessagingRoutes::messagingAccount(const ApiCall& call) {
  const auto id = recordIdFrom(call.queryField("acc_id"));
  if (!id) return refuse(ApiState::badRequest, "缺少参数: acc_id");
  // With a session, only the caller's own account may be opened. A device-signed request has no
  // session, so it skips this check and is limited by the device rule given at registration.
  if (call.session && call.session->accountId != *id) {
    return refuse(ApiState::badRequest, "无权操作该账号");
  }
  auto account = store_.accountById(*id);
  if (!account) return noSuchUser();
  // Credentials are created only when either part is missing. The name is "pmr" followed by the
  // account id, so account 42 gets "pmr42"; the password comes from randomHex(8).
  if (account->easemobUsername.empty() || account->easemobPassword.empty()) {
    account->easemobUsername = "pmr" + std::to_string(account->id);
    account->easemobPassword = randomHex(8);
    // The new credentials are saved before they are returned. If the save fails, the caller gets
    // an error rather than a name the store does not hold.
    if (!store_.setMessagingAccount(account->id, account->easemobUsername, account->easemobPassword)) {
      return refuse(ApiState::serverError, "开通消息账号失败，请稍后再试");
    }
  }
  // The reply carries the messaging name but never the password.
  return ApiReply::success({{"acc_id", std::to_string(account->id)}, {"easemob_username", account->easemobUsername}});
}

ApiAnswer MessagingRoutes::userInfo(const ApiCall& call) {
  // The session is read without a check; this handler is registered only behind Access::session().
  const auto caller = store_.accountById(call.session->accountId);
  const auto user = store_.accountByMessagingName(call.field("username"));
  // A caller that no longer loads, an unknown name, or a user of another kindergarten all get the
  // same noSuchUser reply.
  if (!caller || !user || user->kindergartenId != caller->kindergartenId) return noSuchUser();
  return ApiReply::success(userJson(*user));
}

kit::Result<ChatGroup, ApiRefusal> MessagingRoutes::groupOfMember(const ApiCall& call) const {
  auto group = store_.chatGroup(call.field("group_id"));
  // Members are fetched only when the group exists; an empty list makes isMember false.
  const auto members = group ? store_.groupMembers(group->groupId) : std::vector<GroupMember>();
  const bool isMember = std::any_of(members.begin(), members.end(), [&](const GroupMember& member) {
    return member.accountId == call.session->accountId;
  });
  // Outsiders learn nothing, not even that the group exists.
  if (!group || !isMember) return refuse(ApiState::notFound, "群组不存在或你不在该群组中");
  return std::move(*group);
}

ApiAnswer MessagingRoutes::chatGroup(const ApiCall& call) {
  return ApiReply::success(chatGroupJson(KIT_TRY(groupOfMember(call))));
}

ApiAnswer MessagingRoutes::chatGroupMembers(const ApiCall& call) {
  const auto group = KIT_TRY(groupOfMember(call));
  kit::Value rows = kit::Value::array();
  for (const auto& member : store_.groupMembers(group.groupId)) {
    // A member whose account no longer loads is skipped, so the list can be shorter than the
    // group's member rows.
    if (const auto account = store_.accountById(member.accountId)) rows.push_back(groupMemberJson(member, *account));
  }
  return ApiReply::success(std::move(rows));
}

}  // namespace school
