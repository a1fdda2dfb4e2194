/*
 * Serves another user's profile card, friend removal, and the switch that hides the caller's
 * child's growth records from one user. detail and lookGrow find the caller with callerAccount and
 * pass the other account through reachable, which keeps only users of the same kindergarten.
 * deleteFriend uses the session's account id directly. detailJson gathers the card from
 * SchoolStore, FriendBook, ProfileBook and GrowBook, and writes go to FriendshipChanges and
 * GrowBook.
 */
#include "server/home/UserDetailRoutes.h"

#include <string>

#include "server/chat/FriendBook.h"
#include "server/chat/FriendshipChanges.h"
#include "server/circles/GrowBook.h"
#include "server/home/ProfileBook.h"
#include "server/routing/ApiCall.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/CallerAccount.h"
#include "server/routing/RequestNumber.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

std::string flagText(bool on) { return on ? "1" : "0"; }

}  // namespace

UserDetailRoutes::UserDetailRoutes(SchoolStore& store, const FriendBook& friends, FriendshipChanges& changes,
                                   GrowBook& grows, const ProfileBook& profiles)
    : store_(store), friends_(friends), changes_(changes), grows_(grows), profiles_(profiles) {}

void UserDetailRoutes::addTo(ApiRouter& router) {
  router.add("/EaseMob/friend/detail", Access::session(), {"friend"},
             [this](const ApiCall& call) { return detail(call); });
  router.add("/EaseMob/Friend/delete", Access::session(), {"friend"},
             [this](const ApiCall& call) { return deleteFriend(call); });
  router.add("/Mobilev4/grow/lookGrow", Access::session(), {"friend_id", "flag"},
             [this](const ApiCall& call) { return lookGrow(call); });
}

std::optional<Account> UserDetailRoutes::reachable(const Account& caller, std::optional<Account> other) const {
  // A missing account and one from another kindergarten are both reported as absent.
  if (!other || other->kindergartenId != caller.kindergartenId) return std::nullopt;
  return other;
}

// A parent's child: the one registered to them, or the one they are a second parent of.
std::optional<Kid> UserDetailRoutes::kidOf(const Account& account) const {
  if (account.type != UserType::parent) return std::nullopt;
  if (auto kid = store_.kidOfParent(account.id)) return kid;
  const auto kin = profiles_.kinOf(account.id);
  if (!kin) return std::nullopt;
  // A second parent's child is looked up only among the kids of that parent's own class. A kin row
  // naming a kid outside that class gives no child.
  for (auto& kid : store_.kidsOfClass(account.classId)) {
    if (kid.id == kin->kidId) return kid;
  }
  return std::nullopt;
}

// "kid_group" is "0" while the caller keeps their child's records from the user shown.
kit::Value UserDetailRoutes::detailJson(const Account& caller, const Account& shown) const {
  const auto kindergarten = store_.kindergarten(shown.kindergartenId);
  const auto kid = kidOf(shown);
  const auto kin = profiles_.kinOf(shown.id);
  return {{"id", std::to_string(shown.id)},
          {"easemob_username", shown.easemobUsername},
          {"nickname", shown.nickname},
          {"headerpic", shown.headerpic},
          {"sex", shown.sex},
          {"type", std::to_string(static_cast<int>(shown.type))},
          {"flag", flagText(friends_.areFriends(caller.id, shown.id))},
          {"job", profiles_.extraOf(shown.id).job},
          {"kindergarten_name", kindergarten ? kindergarten->name : ""},
          {"contact_address", shown.contactAddress},
          {"kid_name", kid ? kid->name : ""},
          {"relation", kin ? kin->relation : ""},
          {"kid_group", grows_.isHiddenFrom(caller.id, shown.id) ? "0" : "1"}};
}

ApiAnswer UserDetailRoutes::detail(const ApiCall& call) {
  const auto caller = KIT_TRY(callerAccount(store_, call));
  const auto shown = reachable(caller, store_.accountByMessagingName(call.field("friend")));
  if (!shown) return refuse(ApiState::notFound, noUserMessage);
  return ApiReply::success(detailJson(caller, *shown));
}

// The friend is the signed body's: the query, which names it too, is not signed, and the guard
// refuses one that names another. The owner is the login's, whatever either names.
ApiAnswer UserDetailRoutes::deleteFriend(const ApiCall& call) {
  const auto other = store_.accountByMessagingName(call.field("friend"));
  // An unknown name and a non-friend both get the same not-friends refusal, before anything is
  // changed.
  if (!other || !friends_.areFriends(call.session->accountId, other->id)) {
    return refuse(ApiState::badRequest, FriendBook::notFriendsMessage);
  }
  if (!changes_.unfriend(call.session->accountId, other->id)) {
    return refuse(ApiState::serverError, "删除失败，请稍后再试");
  }
  return ApiReply::success({}, "删除成功");
}

// "flag" "1" keeps the caller's child's records from the user, "0" shows them again.
ApiAnswer UserDetailRoutes::lookGrow(const ApiCall& call) {
  const auto caller = KIT_TRY(callerAccount(store_, call));
  const std::string& flag = call.field("flag");
  // Only "0" and "1" pass; any other flag, empty included, is refused before the other user is
  // looked up.
  if (flag != "0" && flag != "1") return refuse(ApiState::badRequest, "参数错误");
  const auto id = recordIdFrom(call.field("friend_id"));
  const auto other = reachable(caller, id ? store_.accountById(*id) : std::nullopt);
  // A caller cannot hide records from themselves, so their own id is refused as not found.
  if (!other || other->id == caller.id) return refuse(ApiState::notFound, noUserMessage);
  if (!grows_.setHiddenFrom(caller.id, other->id, flag == "1")) return refuseUnsaved();
  return ApiReply::success({}, "设置成功");
}

}  // namespace school
