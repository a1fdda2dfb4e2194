/*
 * Keeps chat-group profiles as rows of the default store's "GroupChat" entity and wraps each row
 * in a GroupChat handle. Server replies come in through groups, which wipes every cached group and
 * then stores the joined list, and through group, which stores one detail. Both map the server's
 * keys onto text attributes and stamp mr_user with the logged-in user. groupRow makes both an
 * upsert by group id. groupDetail reads the cache and, on a miss, starts downloadGroupInfo, which
 * lets one request per id run at a time and posts MessageListNotification once that group is
 * stored.
 */
#include "chat/groups/GroupChat.h"

#include "chat/ChatApi.h"
#include "chat/RecordFields.h"
#include "chat/RecordHandles.h"
#include "core/api/PmrReply.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/LookupsInFlight.h"
#include "core/records/UserData.h"
#include "core/text/ObjectForKey.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/NotificationCenter.h"

namespace {

// The groups asked of the server and not yet answered.
struct GroupLookups final : LookupsInFlight {};

// Groups are keyed by id alone: the row whoever saved it, or a new one.
std::shared_ptr<kit::Row> groupRow(kit::Store& store, const std::string& groupId) {
  auto row = store.findFirst(GroupChat::entity(), {"group_id=%@", groupId});
  // A found row is reused whatever its mr_user. A new row gets its group_id only from the copy
  // that follows.
  return row ? row : store.insert(GroupChat::entity());
}

}  // namespace

const kit::EntityDescription& GroupChat::entity() {
  static const auto description = kit::EntityDescription::withTextAttributes(
      "GroupChat",
      {"group_id", "group_name", "des", "headerpic", "allowinvites", "membersonly", "public_", "maxusers", "mr_user"},
      {{{"group_id"}}, {{"mr_user"}}});
  return description;
}

std::optional<GroupChat> GroupChat::saveGroupChatList(const kit::Value& listRow) {
  if (!listRow.is_object()) return std::nullopt;
  auto& store = kit::Store::defaultStore();
  auto row = groupRow(store, RecordFields::text(listRow, "groupid"));
  RecordFields::copy(*row, listRow,
                     {{"group_id", "groupid"}, {"group_name", "groupname"}, {"des", "desc"}, {"headerpic", "pic"}});
  // The stamp comes after the copy and makes the row the current user's in groupList, even when
  // another user saved it before.
  row->setText("mr_user", UserData::getUserID());
  store.saveOrKeepPending();
  return GroupChat(std::move(row));
}

std::optional<GroupChat> GroupChat::saveGroupChatDetail(const kit::Value& detail) {
  if (!detail.is_object()) return std::nullopt;
  auto& store = kit::Store::defaultStore();
  auto row = groupRow(store, RecordFields::text(detail, "id"));
  RecordFields::copy(*row, detail,
                     {{"group_id", "id"},
                      {"group_name", "name"},
                      {"des", "description"},
                      {"allowinvites", "allowinvites"},
                      {"membersonly", "membersonly"},
                      {"public_", "public"},
                      {"headerpic", "pic"}});
  row->setText("mr_user", UserData::getUserID());
  store.saveOrKeepPending();
  return GroupChat(std::move(row));
}

std::vector<GroupChat> GroupChat::groupList() {
  // Only the groups stamped with the logged-in user's id are returned. Rows that other users saved
  // last stay in the store but are left out.
  return recordsOf<GroupChat>(kit::Store::defaultStore().findAll(entity(), {"mr_user=%@", UserData::getUserID()}));
}

void GroupChat::deleteGroup() {
  auto& store = kit::Store::defaultStore();
  // Every row of the entity goes, whatever user stamped it.
  store.deleteAll(entity());
  store.saveOrKeepPending();
}

void GroupChat::deleteGroupByid(const std::string& groupId) {
  auto& store = kit::Store::defaultStore();
  if (const auto row = store.findFirst(entity(), {"group_id=%@", groupId})) {
    store.deleteRow(row);
    store.saveOrKeepPending();
  }
}

std::optional<GroupChat> GroupChat::groupDetail(const std::string& groupId) {
  auto group = recordOf<GroupChat>(kit::Store::defaultStore().findFirst(entity(), {"group_id=%@", groupId}));
  // A miss still returns nothing at once. The download only fills the cache for a later call.
  if (!group) downloadGroupInfo(groupId);
  return group;
}

void GroupChat::downloadGroupInfo(const std::string& groupId) {
  auto ticket = kit::Store::defaultStore().userInfo<GroupLookups>().begin(groupId);
  // begin gives no ticket while a lookup for this id is already under way, so a second call
  // returns here.
  if (!ticket) return;
  PmrRequest::postUrl(ChatApi::getChatgroups(groupId), nullptr, [groupId, ticket](const TrellHTTPResult& result) {
    // The ticket is released before the result is checked, so a failed request lets the next call
    // try again.
    ticket->release();
    if (!PmrReply::succeeded(result)) return;
    // Only the asked group stored is news: anything else would make the
    // screens ask again for the group that is still missing.
    const auto saved = group(result->body);
    // A reply without a detail, or with another group's id, posts nothing, so screens waiting for
    // this group are not woken for nothing.
    if (!saved || saved->group_id() != groupId) return;
    kit::NotificationCenter::defaultCenter().post(MessageListNotification, std::nullopt);
  });
}

std::vector<GroupChat> GroupChat::groups(const kit::Value& reply) {
  // The wipe comes first so that groups the user has left disappear. It also drops rows that other
  // users saved.
  deleteGroup();
  return storeEach<GroupChat>(PmrReply::dataArray(reply), &GroupChat::saveGroupChatList);
}

std::optional<GroupChat> GroupChat::group(const kit::Value& reply) {
  // The profile sits under the reply's "data". A value there that is not a dictionary stores
  // nothing.
  return saveGroupChatDetail(PmrReply::data(reply));
}

GroupChat::GroupChat(std::shared_ptr<kit::Row> row) : row_(std::move(row)) {}

// Each getter reads the live row, so it reflects later saves to the same group.
std::string GroupChat::group_id() const { return row_->text("group_id"); }
std::string GroupChat::group_name() const { return row_->text("group_name"); }
std::string GroupChat::des() const { return row_->text("des"); }
std::string GroupChat::headerpic() const { return row_->text("headerpic"); }
std::string GroupChat::allowinvites() const { return row_->text("allowinvites"); }
std::string GroupChat::membersonly() const { return row_->text("membersonly"); }
std::string GroupChat::public_() const { return row_->text("public_"); }
std::string GroupChat::maxusers() const { return row_->text("maxusers"); }
std::string GroupChat::mr_user() const { return row_->text("mr_user"); }
