/*
 * Stores received friend-request commands as rows of the FriendRequest entity, keyed by requester
 * id and logged-in user, and counts or deletes the logged-in user's rows.
 */
#include "chat/friends/FriendRequest.h"

#include "chat/RecordFields.h"
#include "core/records/UserData.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"

const kit::EntityDescription& FriendRequest::entity() {
  static const auto description = kit::EntityDescription::withTextAttributes(
      "FriendRequest", {"id", "easemob_username", "nickname", "headerpic", "reamrk", "ower", "mr_user"},
      {{{"mr_user", "id"}}});
  return description;
}

void FriendRequest::saveRequestUser(const kit::Value& extension) {
  if (!extension.is_object()) return;
  auto& store = kit::Store::defaultStore();
  const std::string requester = RecordFields::text(extension, "req_acc_id");
  const std::string user = UserData::getUserID();
  // Reusing the row found for this requester and user makes a repeated request overwrite the old
  // one, so the count stays at one per requester.
  auto row = store.findFirst(entity(), {"id=%@ and mr_user=%@", requester, user});
  if (!row) row = store.insert(entity());
  row->setText("id", requester);
  // Each pair gives the stored attribute first and the extension key second; the stored name
  // reamrk is kept as it stands.
  RecordFields::copy(*row, extension,
                     {{"easemob_username", "req_username"},
                      {"nickname", "req_nickname"},
                      {"headerpic", "req_headerpic"},
                      {"reamrk", "remark"}});
  row->setText("mr_user", user);
  store.saveOrKeepPending();
}

unsigned FriendRequest::numberRequest() {
  return static_cast<unsigned>(kit::Store::defaultStore().count(entity(), {"mr_user=%@", UserData::getUserID()}));
}

void FriendRequest::clearRequest() {
  auto& store = kit::Store::defaultStore();
  store.deleteAll(entity(), {"mr_user=%@", UserData::getUserID()});
  store.saveOrKeepPending();
}
