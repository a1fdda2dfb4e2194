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

// The cached profiles of chat groups: one row per group id on the device, whoever saved it;
// `mr_user` names the user who saved it last, and only groupList() filters by it. Main thread
// only; every change is saved at once.
//
// A GroupChat is a handle on one live store row.
class GroupChat {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a group from a row of the joined-groups list ("groupid", "groupname", "desc",
  // "pic"). Nothing for a value that is not a dictionary.
  static std::optional<GroupChat> saveGroupChatList(const kit::Value& listRow);
  // Upserts a group from its detail ("id", "name", "description", "allowinvites",
  // "membersonly", "public", "pic"). Nothing for a value that is not a dictionary.
  static std::optional<GroupChat> saveGroupChatDetail(const kit::Value& detail);
  // The groups the logged-in user saved last.
  static std::vector<GroupChat> groupList();
  // Deletes the groups of every user.
  static void deleteGroup();
  static void deleteGroupByid(const std::string& groupId);
  // The cached group. A miss answers nothing at once and downloads the group; "NotiMessageList"
  // follows once it is stored, so callers show what they have and redraw then.
  static std::optional<GroupChat> groupDetail(const std::string& groupId);
  // Downloads and stores the group's detail, then posts "NotiMessageList" when it was that
  // group. One download per group id at a time: asking again while one is under way does
  // nothing. A refused or failed request changes nothing and shows nothing of its own.
  static void downloadGroupInfo(const std::string& groupId);

  // "/Chatgroups/getJoinedChatgroups": the user's groups, replacing every cached group.
  static std::vector<GroupChat> groups(const kit::Value& reply);
  // "/Chatgroups/getChatgroups?": the group's profile, stored; nothing when "data" holds none.
  static std::optional<GroupChat> group(const kit::Value& reply);

  explicit GroupChat(std::shared_ptr<kit::Row> row);

  const std::shared_ptr<kit::Row>& row() const { return row_; }

  std::string group_id() const;  // also the group conversation's id
  std::string group_name() const;
  std::string des() const;
  std::string headerpic() const;  // a path on the image host
  // The server's flags, as it sends them.
  std::string allowinvites() const;
  std::string membersonly() const;
  std::string public_() const;
  std::string maxusers() const;  // never written
  std::string mr_user() const;

 private:
  std::shared_ptr<kit::Row> row_;
};
