/*
 * Answers the relay's questions about users and groups by reading SchoolStore on every call,
 * keeping no copy. Users are found through accountOf, which turns away invalid and reserved names
 * before any lookup. Groups become RelayGroup values that hold only members with usable messaging
 * names.
 */
#include "server/relay/RelayDirectory.h"

#include "server/access/Crypto.h"
#include "server/relay/RelayNames.h"
#include "server/store/SchoolStore.h"

namespace school {

RelayDirectory::RelayDirectory(const SchoolStore& school) : school_(school) {}

bool RelayDirectory::checkPassword(const std::string& userName, const std::string& password) const {
  const auto account = accountOf(userName);
  // An account whose stored password is empty can never log in, not even with an empty password;
  // otherwise the texts are compared through constantTimeEquals.
  return account && !account->easemobPassword.empty() && constantTimeEquals(account->easemobPassword, password);
}

bool RelayDirectory::hasUser(const std::string& userName) const { return accountOf(userName).has_value(); }

std::optional<RelayGroup> RelayDirectory::group(const std::string& groupId) const {
  const auto group = school_.chatGroup(groupId);
  if (!group) return std::nullopt;
  return relayGroupOf(*group);
}

std::vector<RelayGroup> RelayDirectory::groupsOf(const std::string& userName) const {
  std::vector<RelayGroup> groups;
  const auto account = accountOf(userName);
  // An unknown or reserved name yields an empty list, the same answer as for a user in no groups.
  if (!account) return groups;
  for (const auto& group : school_.chatGroupsOf(account->id)) groups.push_back(relayGroupOf(group));
  return groups;
}

std::optional<Account> RelayDirectory::accountOf(const std::string& userName) const {
  // Both checks come before the store is asked, so a reserved sender can never resolve to an
  // account.
  if (!isValidRelayName(userName) || isReservedRelaySender(userName)) return std::nullopt;
  return school_.accountByMessagingName(userName);
}

RelayGroup RelayDirectory::relayGroupOf(const ChatGroup& group) const {
  RelayGroup relayGroup{group.groupId, group.name, {}, {}};
  for (const auto& member : school_.groupMembers(group.groupId)) {
    const auto account = school_.accountById(member.accountId);
    // A member without a messaging account yet has nowhere to receive.
    if (!account || !isValidRelayName(account->easemobUsername) || isReservedRelaySender(account->easemobUsername)) {
      continue;
    }
    // The owner is also listed among the members; owner stays empty when the owner member has no
    // usable messaging name.
    if (member.categ == "owner") relayGroup.owner = account->easemobUsername;
    relayGroup.members.push_back(account->easemobUsername);
  }
  return relayGroup;
}

}  // namespace school
