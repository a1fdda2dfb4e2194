/*
 * Keeps the logged-in user's cached friends in the default store. saveFriend finds or inserts a
 * row keyed by account id and owner. deleteNotinID drops friends that a newer server list no
 * longer names. The find methods read rows back as FriendModel handles on the live rows. Every
 * query filters on mr_user equal to UserData::getUserID, so the friends of different users on one
 * device stay apart. Every change ends with saveOrKeepPending.
 */
#include "chat/contacts/FriendModel.h"

#include "chat/ChatNotifications.h"
#include "chat/RecordFields.h"
#include "chat/RecordHandles.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "core/records/UserModel.h"
#include "core/text/ObjectForKey.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/NotificationCenter.h"

namespace {

// A friend's account id: server rows name it "id", or "acc_id" when "id" is empty.
std::string friendKey(const kit::Value& friendRow) {
  // objTostr gives the text of whatever value "id" holds. Only an empty id falls back to the
  // "acc_id" field.
  const kit::Value& id = objectForKey(friendRow, "id");
  return FuncPublic::isEmpty(id) ? RecordFields::text(friendRow, "acc_id") : FuncPublic::objTostr(id);
}

}  // namespace

const kit::EntityDescription& FriendModel::entity() {
  // Built once, on first use, and shared by every query. All ten attributes are stored as text.
  static const auto description = kit::EntityDescription::withTextAttributes(
      "FriendModel",
      {"account_id", "account", "nickname", "realname", "headerpic", "easemob_username", "label_id", "type", "sex",
       "mr_user"},
      {{{"mr_user", "account_id"}}, {{"mr_user", "label_id"}}, {{"mr_user", "easemob_username"}}});
  return description;
}

std::optional<FriendModel> FriendModel::saveFriend(const kit::Value& friendRow) {
  if (!friendRow.is_object()) return std::nullopt;
  auto& store = kit::Store::defaultStore();
  const std::string key = friendKey(friendRow);
  const std::string user = UserData::getUserID();
  // Matching on both key and owner makes this an upsert. Saving the same friend twice updates one
  // row, while the same friend of two users keeps two rows.
  auto row = store.findFirst(entity(), {"account_id=%@ and mr_user=%@", key, user});
  if (!row) row = store.insert(entity());
  row->setText("account_id", key);
  RecordFields::copy(*row, friendRow,
                     {{"nickname", "nickname"},
                      {"headerpic", "headerpic"},
                      {"easemob_username", "easemob_username"},
                      {"realname", "realname"},
                      {"account", "account"},
                      {"label_id", "label_id"},
                      {"type", "type"},
                      {"sex", "sex"}});
  row->setText("mr_user", user);
  store.saveOrKeepPending();
  // The same raw row also goes to UserModel, the cache in which message rows look up senders by
  // chat username.
  UserModel::saveUserModel(friendRow);
  return FriendModel(std::move(row));
}

void FriendModel::deleteNotinID(const kit::Value& rows) {
  auto& store = kit::Store::defaultStore();
  kit::Value keys = kit::Value::array();
  for (const auto& friendRow : FuncPublic::objToArray(rows)) {
    // A row that names no friend says nothing about which friends remain.
    if (std::string key = friendKey(friendRow); !key.empty()) keys.push_back(std::move(key));
  }
  // An empty key list would let NOT IN match every row and wipe all of the user's friends, so the
  // delete is skipped then. With rows keyed 5 and 9, only friends 5 and 9 remain.
  if (!keys.empty()) store.deleteAll(entity(), {"mr_user=%@ and NOT(account_id IN %@)", UserData::getUserID(), keys});
  store.saveOrKeepPending();
}

std::vector<FriendModel> FriendModel::findFriendList() {
  // The order is whatever findAll returns; nothing here sorts it.
  return recordsOf<FriendModel>(kit::Store::defaultStore().findAll(entity(), {"mr_user=%@", UserData::getUserID()}));
}

// Both filters apply, so a label id used by two users returns only the logged-in user's friends.
std::vector<FriendModel> FriendModel::findLabelFriendListWithLabelId(const std::string& labelId) {
  return recordsOf<FriendModel>(
      kit::Store::defaultStore().findAll(entity(), {"label_id=%@ and mr_user=%@", labelId, UserData::getUserID()}));
}

std::vector<FriendModel> FriendModel::findFriendInLabel() {
  // != also matches unset rows; only a null argument rules them out.
  return recordsOf<FriendModel>(kit::Store::defaultStore().findAll(
      entity(), {"mr_user=%@ and label_id != %@ and label_id != %@ and label_id != %@ and label_id != %@",
                 UserData::getUserID(), nullptr, "", "0", "-1"}));
}

// Empty when the logged-in user has no friend with that chat username.
std::optional<FriendModel> FriendModel::findFriendWithUsername(const std::string& easeName) {
  return recordOf<FriendModel>(kit::Store::defaultStore().findFirst(
      entity(), {"easemob_username=%@ and mr_user=%@", easeName, UserData::getUserID()}));
}

void FriendModel::deleteByEase(const std::string& easeName) {
  if (const auto friendModel = findFriendWithUsername(easeName)) {
    auto& store = kit::Store::defaultStore();
    store.deleteRow(friendModel->row());
    store.saveOrKeepPending();
  }
  kit::NotificationCenter::defaultCenter().post(ContactListNotification);
}

FriendModel::FriendModel(std::shared_ptr<kit::Row> row) : row_(std::move(row)) {}

std::string FriendModel::account_id() const { return row_->text("account_id"); }
std::string FriendModel::account() const { return row_->text("account"); }
std::string FriendModel::nickname() const { return row_->text("nickname"); }
std::string FriendModel::realname() const { return row_->text("realname"); }
std::string FriendModel::headerpic() const { return row_->text("headerpic"); }
std::string FriendModel::easemob_username() const { return row_->text("easemob_username"); }
std::string FriendModel::label_id() const { return row_->text("label_id"); }
std::string FriendModel::type() const { return row_->text("type"); }
std::string FriendModel::sex() const { return row_->text("sex"); }
std::string FriendModel::mr_user() const { return row_->text("mr_user"); }

void FriendModel::setLabel_id(const std::string& labelId) { row_->setText("label_id", labelId); }
