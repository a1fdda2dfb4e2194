/*
 * Serves the friend-label routes for the signed-in owner: listing labels, showing a label's
 * friends, and creating, renaming, deleting and refilling labels. Requests are checked here, in
 * the order label id, then name, then friend list, before `LabelBook` writes anything. Friendship
 * is checked against `friends_` because the label book does not know it. Friends are named by
 * messaging name on the way in, and shown from the store's accounts on the way out.
 */
#include "server/chat/LabelRoutes.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "kit/foundation/Value.h"
#include "server/chat/FriendBook.h"
#include "server/chat/FriendJson.h"
#include "server/routing/ApiCall.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/BlankText.h"
#include "server/routing/RequestNumber.h"
#include "server/routing/TextLimits.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

kit::Failure<ApiRefusal> refusal(const char* message) { return refuse(ApiState::badRequest, message); }

kit::Result<void, ApiRefusal> checkName(const std::string& name) {
  // A blank name is refused before its length is checked.
  if (isBlank(name)) return refusal(LabelRoutes::blankNameMessage);
  return withinLimit(StoredText::labelName, name);
}

// An absent or unreadable id gives nullopt, which each route answers as no such label.
std::optional<RecordId> labelIdOf(const ApiCall& call) { return recordIdFrom(call.field("label_id")); }

}  // namespace

LabelRoutes::LabelRoutes(SchoolStore& store, FriendBook& friends, LabelBook& labels)
    : store_(store), friends_(friends), labels_(labels) {}

void LabelRoutes::addTo(ApiRouter& router) {
  // Registers one session route bound to a member function, with the fields the call must carry.
  // "label_name" is not among them; `checkName` refuses it when it is blank.
  const auto add = [&](const char* path, std::vector<std::string> required,
                       ApiAnswer (LabelRoutes::*route)(const ApiCall&)) {
    router.add(path, Access::session(), std::move(required),
               [this, route](const ApiCall& call) { return (this->*route)(call); });
  };
  add("/EaseMob/Friend/getLabelList", {}, &LabelRoutes::labelList);
  add("/EaseMob/Friend/delLabel", {"label_id"}, &LabelRoutes::deleteLabel);
  add("/EaseMob/Friend/getFriendListByLabel", {"label_id"}, &LabelRoutes::labelFriends);
  add("/EaseMob/Friend/addLabel", {"friends"}, &LabelRoutes::addLabel);
  add("/EaseMob/Friend/editLabelName", {"label_id"}, &LabelRoutes::renameLabel);
  add("/EaseMob/Friend/addFriend2Label", {"label_id", "friends"}, &LabelRoutes::addMembers);
  add("/EaseMob/Friend/delFriend2Label", {"label_id", "friend"}, &LabelRoutes::removeMember);
}

// "sum" counts the members who are still friends, as the member list shows them.
ApiAnswer LabelRoutes::labelList(const ApiCall& call) {
  const RecordId owner = call.session->accountId;
  const auto account = store_.accountById(owner);
  // An owner whose account is gone still gets their labels, with an empty username.
  const std::string username = account ? account->easemobUsername : "";
  kit::Value rows = kit::Value::array();
  for (const auto& label : labels_.labelsOf(owner)) {
    rows.push_back({{"id", std::to_string(label.id)},
                    {"username", username},
                    {"label_name", label.name},
                    {"sum", std::to_string(friendsAmong(owner, label.members).size())}});
  }
  return ApiReply::success(std::move(rows));
}

ApiAnswer LabelRoutes::deleteLabel(const ApiCall& call) {
  const auto id = labelIdOf(call);
  // An unreadable id is refused with the same text as a label that does not exist.
  if (!id) return refusal(LabelBook::noLabelMessage);
  KIT_TRY(labels_.remove(call.session->accountId, *id));
  return ApiReply::success();
}

ApiAnswer LabelRoutes::labelFriends(const ApiCall& call) {
  const RecordId owner = call.session->accountId;
  const auto id = labelIdOf(call);
  const auto label = id ? labels_.label(owner, *id) : std::nullopt;
  if (!label) return refusal(LabelBook::noLabelMessage);
  kit::Value rows = kit::Value::array();
  // Members come in the label's ascending order; ones who are no longer friends are skipped.
  for (const auto& member : friendsAmong(owner, label->members)) rows.push_back(friendJson(member, label->id));
  return ApiReply::success(std::move(rows));
}

ApiAnswer LabelRoutes::addLabel(const ApiCall& call) {
  const RecordId owner = call.session->accountId;
  const auto& name = call.field("label_name");
  KIT_TRY(checkName(name));
  // Every named friend is resolved before the label is created, so a bad name leaves nothing
  // behind.
  const auto members = KIT_TRY(friendsNamed(owner, call.field("friends")));
  const auto created = KIT_TRY(labels_.create(owner, name, members));
  return ApiReply::success({{"rsp_label_id", std::to_string(created)}});
}

ApiAnswer LabelRoutes::renameLabel(const ApiCall& call) {
  const auto id = labelIdOf(call);
  if (!id) return refusal(LabelBook::noLabelMessage);
  const auto& name = call.field("label_name");
  KIT_TRY(checkName(name));
  KIT_TRY(labels_.rename(call.session->accountId, *id, name));
  return ApiReply::success();
}

ApiAnswer LabelRoutes::addMembers(const ApiCall& call) {
  const RecordId owner = call.session->accountId;
  const auto id = labelIdOf(call);
  if (!id) return refusal(LabelBook::noLabelMessage);
  // The label's existence is checked only afterwards by `LabelBook::addMembers`, so a bad friend
  // list is refused first.
  const auto members = KIT_TRY(friendsNamed(owner, call.field("friends")));
  KIT_TRY(labels_.addMembers(owner, *id, members));
  return ApiReply::success();
}

// A friend who is gone can still be taken out of the label.
ApiAnswer LabelRoutes::removeMember(const ApiCall& call) {
  const auto id = labelIdOf(call);
  if (!id) return refusal(LabelBook::noLabelMessage);
  // An unknown messaging name gets the not-a-member refusal, the same as a name that is filed
  // elsewhere.
  const auto member = store_.accountByMessagingName(call.field("friend"));
  if (!member) return refusal(LabelBook::notAMemberMessage);
  KIT_TRY(labels_.removeMember(call.session->accountId, *id, member->id));
  return ApiReply::success();
}

kit::Result<std::vector<RecordId>, ApiRefusal> LabelRoutes::friendsNamed(RecordId owner,
                                                                         const std::string& field) const {
  // The field is a JSON array of messaging names, parsed without exceptions; anything that is not
  // an array is malformed.
  const kit::Value names = kit::Value::parse(field, nullptr, false);
  if (!names.is_array()) return refusal(malformedFriendsMessage);
  if (names.empty()) return refusal(noMembersMessage);
  // Counted before anything is looked up, so a long list costs no more than a refusal.
  if (names.size() > kMostMembers) return refusal(tooManyMembersMessage);
  std::vector<RecordId> members;
  std::unordered_set<std::string> seen;
  for (const auto& name : names) {
    // A non-string anywhere refuses the whole list, even after earlier names were accepted.
    if (!name.is_string()) return refusal(malformedFriendsMessage);
    // A friend named twice is one member.
    if (!seen.insert(name.get<std::string>()).second) continue;
    const auto account = store_.accountByMessagingName(name.get<std::string>());
    // Both an unknown name and a known account that is no friend get the same refusal. For
    // example, ["a", "a", "b"] with both a friend gives two ids in that order.
    if (!account || !friends_.areFriends(owner, account->id)) return refusal(notFriendMessage);
    members.push_back(account->id);
  }
  return members;
}

std::vector<Account> LabelRoutes::friendsAmong(RecordId owner, const std::vector<RecordId>& members) const {
  std::vector<Account> accounts;
  for (const auto member : members) {
    // Friendship is checked before the account is read; a missing account is skipped rather than
    // shown blank.
    if (!friends_.areFriends(owner, member)) continue;
    if (auto account = store_.accountById(member)) accounts.push_back(std::move(*account));
  }
  return accounts;
}

}  // namespace school
