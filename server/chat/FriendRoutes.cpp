#include "server/chat/FriendRoutes.h"

#include <string>

#include "kit/foundation/Value.h"
#include "server/chat/FriendJson.h"
#include "server/chat/LabelBook.h"
#include "server/routing/ApiCall.h"
#include "server/routing/ApiRouter.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

std::string typeText(UserType type) { return std::to_string(static_cast<int>(type)); }

// A family member as the child's lists show them: the parents by "name", the relatives by
// "nickname" with their avatar and messaging name.
kit::Value familyMemberJson(const Account& account) {
  return {{"id", std::to_string(account.id)},
          {"name", account.realname.empty() ? account.nickname : account.realname},
          {"nickname", account.nickname},
          {"headerpic", account.headerpic},
          {"sex", account.sex},
          {"easemob_username", account.easemobUsername},
          {"type", typeText(account.type)}};
}

}  // namespace

FriendRoutes::FriendRoutes(SchoolStore& store, FriendBook& friends, const LabelBook& labels)
    : store_(store), friends_(friends), labels_(labels) {}

void FriendRoutes::addTo(ApiRouter& router) {
  router.add("/EaseMob/Friend/isFriend", Access::session(), {"friend"},
             [this](const ApiCall& call) { return isFriend(call); });
  router.add("/EaseMob/Friend/list", Access::session(), [this](const ApiCall& call) { return friendList(call); });
  router.add("/Mobilev4/user/parents", Access::session(),
             [this](const ApiCall& call) { return familyList(call, FamilyTie::Relation::parent); });
  router.add("/Mobilev4/user/friends", Access::session(),
             [this](const ApiCall& call) { return familyList(call, FamilyTie::Relation::relative); });
}

// The application reads 400 as "no longer friends"; an unknown name is no friend either.
ApiAnswer FriendRoutes::isFriend(const ApiCall& call) {
  const auto other = store_.accountByMessagingName(call.field("friend"));
  if (!other || !friends_.areFriends(call.session->accountId, other->id)) {
    return refuse(ApiState::badRequest, FriendBook::notFriendsMessage);
  }
  return ApiReply::success();
}

// An account that is gone is left out rather than shown blank. Each friend carries its label.
ApiAnswer FriendRoutes::friendList(const ApiCall& call) {
  const RecordId asking = call.session->accountId;
  const auto labels = labels_.labelOfEachMember(asking);
  kit::Value rows = kit::Value::array();
  for (const auto id : friends_.friendsOf(asking)) {
    const auto label = labels.find(id);
    const auto labelId = label == labels.end() ? std::nullopt : std::optional<RecordId>(label->second);
    if (const auto account = store_.accountById(id)) rows.push_back(friendJson(*account, labelId));
  }
  return ApiReply::success(std::move(rows));
}

// The asking user is left out of their own child's parents.
ApiAnswer FriendRoutes::familyList(const ApiCall& call, FamilyTie::Relation relation) {
  const RecordId asking = call.session->accountId;
  const auto kid = kidOf(asking);
  if (!kid) return refuse(ApiState::notFound, noKidMessage);
  kit::Value rows = kit::Value::array();
  for (const auto& tie : friends_.familyOf(*kid)) {
    if (tie.relation != relation || tie.accountId == asking) continue;
    if (const auto account = store_.accountById(tie.accountId)) rows.push_back(familyMemberJson(*account));
  }
  return ApiReply::success(std::move(rows));
}

std::optional<RecordId> FriendRoutes::kidOf(RecordId account) const {
  if (const auto kid = store_.kidOfParent(account)) return kid->id;
  return friends_.kidOfMember(account);
}

}  // namespace school
