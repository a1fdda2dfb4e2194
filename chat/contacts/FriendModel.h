#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

// The cached friends of the users of the device: one row per friend (`account_id`) of one user
// (`mr_user`, the id of the user whose friend it is). Every read and delete is scoped to the
// logged-in user. Main thread only; every change is saved at once.
//
// A FriendModel is a handle on one live store row: copies share it, and edits through the row
// are seen by every holder.
class FriendModel {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a friend of the logged-in user from a server row: its key is "id", or "acc_id" when
  // "id" is empty. Also hands the row to the user cache. Nothing for a value that is not a
  // dictionary.
  static std::optional<FriendModel> saveFriend(const kit::Value& friendRow);
  // Deletes the logged-in user's friends missing from a server list (an array of rows). A list
  // that names no friend deletes nothing.
  static void deleteNotinID(const kit::Value& rows);
  // The logged-in user's friends, in store order.
  static std::vector<FriendModel> findFriendList();
  static std::vector<FriendModel> findLabelFriendListWithLabelId(const std::string& labelId);
  // The logged-in user's friends filed under a label.
  static std::vector<FriendModel> findFriendInLabel();
  static std::optional<FriendModel> findFriendWithUsername(const std::string& easeName);
  // Deletes that friend when cached, then posts "NotiContactList" in every case.
  static void deleteByEase(const std::string& easeName);

  explicit FriendModel(std::shared_ptr<kit::Row> row);

  const std::shared_ptr<kit::Row>& row() const { return row_; }

  std::string account_id() const;
  std::string account() const;  // the phone number
  std::string nickname() const;
  std::string realname() const;
  std::string headerpic() const;  // a path on the image host
  std::string easemob_username() const;
  std::string label_id() const;  // empty, "0" and "-1" mean no label
  std::string type() const;      // "0" parent, "1" teacher, "2" principal
  std::string sex() const;       // "1" male, "2" female
  std::string mr_user() const;

  // The label screens file a friend under a label and save the store themselves.
  void setLabel_id(const std::string& labelId);

 private:
  std::shared_ptr<kit::Row> row_;
};
