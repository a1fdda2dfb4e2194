/*
 * Keeps the local store's GroupChatUser rows, one per member of a group, in step with the server
 * and with member-change messages. storeMember writes one row, found by group and account id or
 * newly inserted, from either a server member row or a message extension. The two sources spell
 * the type and messaging-user-name keys differently, and MemberKeys maps them. Each saved member
 * is also mirrored into the user cache, or fetched from the server when it lacks an account id.
 * groupMembers prunes members absent from a reply before saving each row; lookups return wrappers
 * around store rows.
 */
#include "chat/groups/GroupChatUser.h"

#include <string_view>

#include "chat/ChatApi.h"
#include "chat/RecordFields.h"
#include "chat/RecordHandles.h"
#include "chat/groups/GroupChat.h"
#include "core/api/PmrReply.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserModel.h"
#include "core/text/ObjectForKey.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/Log.h"

namespace {

// The server's member rows and the 10002 extension name a member's type and messaging user
// name apart.
struct MemberKeys {
  std::string_view type;
  std::string_view easeName;
};
// Key names used in server member rows; kJoinedExtensionKeys holds the names used in message
// extensions.
constexpr MemberKeys kMemberRowKeys{"type", "em_username"};
constexpr MemberKeys kJoinedExtensionKeys{"account_type", "easemob_username"};

std::shared_ptr<kit::Row> storeMember(const kit::Value& member, MemberKeys keys) {
  auto& store = kit::Store::defaultStore();
  const std::string groupId = RecordFields::text(member, "group_id");
  const std::string userId = RecordFields::text(member, "account_id");
  // A member already stored for this group and account is updated in place, so repeated saves of
  // the same member add no second row.
  auto row = store.findFirst(GroupChatUser::entity(), {"group_id=%@ and user_id=%@", groupId, userId});
  if (!row) row = store.insert(GroupChatUser::entity());
  row->setText("group_id", groupId);
  row->setText("user_id", userId);
  // Each pair names the store attribute and the source key it is copied from.
  RecordFields::copy(*row, member, {{"user_type", keys.type}, {"easemob_username", keys.easeName}, {"categ", "categ"}});
  const bool hasGroupNickname = !FuncPublic::isEmpty(objectForKey(member, "my_group_nickename"));
  // The remark is the group nickname when one is set, else the account nickname: a member with an
  // empty my_group_nickename and nickname A gets remark A.
  row->setText("remark", RecordFields::text(member, hasGroupNickname ? "my_group_nickename" : "nickname"));
  store.saveOrKeepPending();
  return row;
}

// The member as the user cache knows users.
void cacheMemberUser(const kit::Value& member, MemberKeys keys) {
  // Only these seven fields reach the user cache, with account_id as its id.
  UserModel::saveUserModel({{"id", RecordFields::text(member, "account_id")},
                            {"type", RecordFields::text(member, keys.type)},
                            {"nickname", RecordFields::text(member, "nickname")},
                            {"account", RecordFields::text(member, "account")},
                            {"easemob_username", RecordFields::text(member, keys.easeName)},
                            {"headerpic", RecordFields::text(member, "headerpic")},
                            {"sex", RecordFields::text(member, "sex")}});
}

}  // namespace

const kit::EntityDescription& GroupChatUser::entity() {
  static const auto description = kit::EntityDescription::withTextAttributes(
      "GroupChatUser", {"group_id", "user_id", "user_type", "easemob_username", "remark", "categ"},
      {{{"group_id", "user_id"}}, {{"group_id", "easemob_username"}}});
  return description;
}

std::optional<GroupChatUser> GroupChatUser::saveGroupUser(const kit::Value& memberRow) {
  // A non-object row stores nothing and yields no member.
  if (!memberRow.is_object()) return std::nullopt;
  auto row = storeMember(memberRow, kMemberRowKeys);
  if (FuncPublic::isEmpty(objectForKey(memberRow, "account_id"))) {
    // Without an account id the user cache cannot key the member: ask the server for the user.
    UserModel::refreshUser(RecordFields::text(memberRow, "em_username"));
  } else {
    cacheMemberUser(memberRow, kMemberRowKeys);
  }
  // The member is returned even while its user is still being fetched from the server.
  return GroupChatUser(std::move(row));
}

void GroupChatUser::savePushGroupName(const kit::Value& extension) {
  if (!extension.is_object()) return;
  const kit::Value& groupId = objectForKey(extension, "group_id");
  // Without a group id the change cannot be filed under a group, so it is dropped.
  if (FuncPublic::isEmpty(groupId)) {
    kit::log("GroupChatUser: a member change without a group id is ignored");
    return;
  }
  GroupChat::groupDetail(FuncPublic::objTostr(groupId));
  storeMember(extension, kJoinedExtensionKeys);
  cacheMemberUser(extension, kJoinedExtensionKeys);
}

void GroupChatUser::deleteGroupUser(const kit::Value& extension) {
  if (const auto member =
          groupUserbyEase(RecordFields::text(extension, "usernames"), RecordFields::text(extension, "group_id"))) {
    auto& store = kit::Store::defaultStore();
    store.deleteRow(member->row());
    store.saveOrKeepPending();
  }
}

void GroupChatUser::deletNotInid(const kit::Value& rows, const std::string& groupId) {
  auto& store = kit::Store::defaultStore();
  kit::Value easeNames = kit::Value::array();
  for (const auto& memberRow : FuncPublic::objToArray(rows)) {
    // A row that names no member says nothing about which members remain.
    if (std::string easeName = RecordFields::text(memberRow, "em_username"); !easeName.empty()) {
      easeNames.push_back(std::move(easeName));
    }
  }
  // With no names at all the delete is skipped; otherwise the NOT IN filter would remove every
  // member of the group. A reply naming a and b removes only the cached members other than a and
  // b.
  if (!easeNames.empty()) {
    store.deleteAll(entity(), {"group_id = %@ and NOT(easemob_username IN %@)", groupId, easeNames});
  }
  store.saveOrKeepPending();
}

void GroupChatUser::deleteUserByGroup(const std::string& groupId) {
  auto& store = kit::Store::defaultStore();
  store.deleteAll(entity(), {"group_id=%@", groupId});
  store.saveOrKeepPending();
}

std::vector<GroupChatUser> GroupChatUser::getGroupUser(const std::string& groupId) {
  return recordsOf<GroupChatUser>(kit::Store::defaultStore().findAll(entity(), {"group_id=%@", groupId}));
}

std::optional<GroupChatUser> GroupChatUser::groupUserbyEase(const std::string& easeName, const std::string& groupId) {
  return recordOf<GroupChatUser>(
      kit::Store::defaultStore().findFirst(entity(), {"group_id=%@ and easemob_username=%@", groupId, easeName}));
}

std::optional<GroupChatUser> GroupChatUser::groupOwerName(const std::string& groupId) {
  return recordOf<GroupChatUser>(
      kit::Store::defaultStore().findFirst(entity(), {"group_id=%@ and categ=%@", groupId, "owner"}));
}

void GroupChatUser::downloadUser(const std::string& groupId) {
  PmrRequest::postUrl(ChatApi::getChatgroupsUsers(groupId), nullptr, [groupId](const TrellHTTPResult& result) {
    if (!PmrReply::succeeded(result)) return;
    // Unlike a plain groupMembers call, every cached member of the group is removed first, and
    // only after a successful reply, so a failed download keeps the old members.
    deleteUserByGroup(groupId);
    groupMembers(result->body, groupId);
  });
}

std::vector<GroupChatUser> GroupChatUser::groupMembers(const kit::Value& reply, const std::string& groupId) {
  const kit::Value rows = PmrReply::dataArray(reply);
  deletNotInid(rows, groupId);
  // Each row is tagged with groupId before saving, so storeMember files it under this group
  // whatever group_id the reply carried.
  return storeEach<GroupChatUser>(rows, [&groupId](kit::Value row) {
    if (row.is_object()) row["group_id"] = groupId;
    return saveGroupUser(row);
  });
}

GroupChatUser::GroupChatUser(std::shared_ptr<kit::Row> row) : row_(std::move(row)) {}

// Accessors read the store row on each call rather than values captured at construction.
std::string GroupChatUser::group_id() const { return row_->text("group_id"); }
std::string GroupChatUser::user_id() const { return row_->text("user_id"); }
std::string GroupChatUser::user_type() const { return row_->text("user_type"); }
std::string GroupChatUser::easemob_username() const { return row_->text("easemob_username"); }
std::string GroupChatUser::remark() const { return row_->text("remark"); }
std::string GroupChatUser::categ() const { return row_->text("categ"); }

// Changes the row only; the caller saves the store, as nicknameSaved does.
void GroupChatUser::setRemark(const std::string& remark) { row_->setText("remark", remark); }
