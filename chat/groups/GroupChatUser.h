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

// The cached members of chat groups: one row per group (`group_id`) and member account
// (`user_id`), shared by every user of the device who is in the group. Storing a member also
// caches the member as a user. Main thread only; every change is saved at once.
//
// A GroupChatUser is a handle on one live store row.
class GroupChatUser {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a member from a row of the group's member list ("account_id", "type",
  // "em_username", "categ", "my_group_nickename", "nickname", "account", "headerpic", "sex")
  // with "group_id" added. Nothing for a value that is not a dictionary.
  static std::optional<GroupChatUser> saveGroupUser(const kit::Value& memberRow);
  // Upserts a member from the extension of command message 10002 ("group_id", "account_id",
  // "account_type", "my_group_nickename", "nickname", "easemob_username", "categ", "account",
  // "headerpic", "sex") and downloads the group when it is not cached. An extension without a
  // group id changes nothing.
  static void savePushGroupName(const kit::Value& extension);
  // Deletes the member named by the extension of command message 10003 ("group_id",
  // "usernames"), in that group only.
  static void deleteGroupUser(const kit::Value& extension);
  // Deletes the group's members missing from a server member list (an array of rows, matched by
  // "em_username"). A list that names no member deletes nothing.
  static void deletNotInid(const kit::Value& rows, const std::string& groupId);
  static void deleteUserByGroup(const std::string& groupId);
  // The group's members, in store order.
  static std::vector<GroupChatUser> getGroupUser(const std::string& groupId);
  static std::optional<GroupChatUser> groupUserbyEase(const std::string& easeName, const std::string& groupId);
  // The group's owner.
  static std::optional<GroupChatUser> groupOwerName(const std::string& groupId);
  // Downloads the group's members and replaces the cached ones with them. A refused or failed
  // request changes nothing and shows nothing of its own.
  static void downloadUser(const std::string& groupId);

  // "/Chatgroups/getChatgroupsUsers?": the members of `groupId`, stored under it; cached members
  // the list no longer names are deleted first.
  static std::vector<GroupChatUser> groupMembers(const kit::Value& reply, const std::string& groupId);

  explicit GroupChatUser(std::shared_ptr<kit::Row> row);

  const std::shared_ptr<kit::Row>& row() const { return row_; }

  std::string group_id() const;
  std::string user_id() const;    // the member's account id
  std::string user_type() const;  // "0" parent, "1" teacher, "2" principal
  std::string easemob_username() const;
  // The member's name in the group: the member's group nickname, else the nickname.
  std::string remark() const;
  std::string categ() const;  // "owner" marks the group's owner

  // The group detail renames the user in the group and saves the store itself.
  void setRemark(const std::string& remark);

 private:
  std::shared_ptr<kit::Row> row_;
};
