#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/relay/RelayGroup.h"
#include "server/store/SchoolRecords.h"

namespace school {

class SchoolStore;

// Who may use the relay and which groups they share, read from the school's data at each call:
// every account with a messaging user name and password, and the chat groups with their
// members. The reserved senders are nobody's.
class RelayDirectory {
 public:
  explicit RelayDirectory(const SchoolStore& school);

  bool checkPassword(const std::string& userName, const std::string& password) const;
  bool hasUser(const std::string& userName) const;
  std::optional<RelayGroup> group(const std::string& groupId) const;
  std::vector<RelayGroup> groupsOf(const std::string& userName) const;

 private:
  std::optional<Account> accountOf(const std::string& userName) const;
  RelayGroup relayGroupOf(const ChatGroup& group) const;

  const SchoolStore& school_;
};

}  // namespace school
