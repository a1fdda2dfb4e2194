#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

// The users the application has met (the logged-in user, friends, group members, authors and
// senders), cached in the default store so that lists can show a name and an avatar without
// asking the server. Rows are shared by every user who logs in on the device; the logged-in
// user's row also keeps the push and sound switches. Main thread only; every change is saved at
// once.
//
// A UserModel is a handle on one live store row: copies share it, and edits through the row are
// seen by every holder.
class UserModel {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a server user dictionary. The row is the one with the dictionary's "id", else the one
  // with its "easemob_username"; duplicates of the same user are merged into it. A key the
  // dictionary does not carry leaves its attribute as it is, an empty "type" keeps the known
  // type, and neither "id" nor "easemob_username" is ever emptied. Anything but a dictionary, or
  // a dictionary with neither key, is ignored.
  static void saveUserModel(const kit::Value& user);
  // The row of a messaging user name. On a miss it also starts refreshUser() and answers nothing
  // at once; an empty name answers nothing and asks nothing.
  static std::optional<UserModel> findWithEaseName(const std::string& easemobUsername);
  // The row of an account id; never asks the server.
  static std::optional<UserModel> findWithId(const std::string& ids);
  // Fetches the user from the server in the background, stores it and posts "NotiMessageList"
  // once a row of that name is stored. One fetch per name at a time: asking again while one is
  // under way does nothing. A failed or refused fetch changes nothing and shows nothing.
  static void refreshUser(const std::string& easemobUsername);

  // The logged-in user's switches: "1" when off; nothing when never set or when that user has no
  // row, which means on.
  static std::optional<std::string> getPushState();
  static void savePushStateWithString(const kit::Value& state);
  static std::optional<std::string> getVoiceState();
  static void saveVoiceSateWithString(const kit::Value& state);

  explicit UserModel(std::shared_ptr<kit::Row> row);

  const std::shared_ptr<kit::Row>& row() const { return row_; }

  std::string id() const;
  std::string account() const;
  std::string nickname() const;
  std::string realname() const;
  std::string headerpic() const;
  std::string sex() const;   // "1" male, "2" female
  std::string type() const;  // "0" parent, "1" teacher, "2" principal
  std::string easemob_username() const;
  std::string tel() const;
  std::string birthday() const;
  std::string isPush() const;
  std::string isVoice() const;

 private:
  std::shared_ptr<kit::Row> row_;
};
