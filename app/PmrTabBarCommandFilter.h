#pragma once

#include <string>

namespace services {
class Messaging;
struct Message;
}  // namespace services

// Whether a command message may change the local records. Any account can send any command
// through the messaging service, so only the sender vouches for one: a friend request counts
// when it comes from the requester it names or from the service's own channels, a group-member
// change when it comes from the service or from a member of that group, as the messaging client
// or the cached members know the group. Commands that change no record always pass.
class PmrTabBarCommandFilter {
 public:
  // The command actions the shell acts on.
  static constexpr int friendRequestAction = 1001;
  static constexpr int groupMemberChangedAction = 10002;
  static constexpr int groupMemberRemovedAction = 10003;

  // The command's action read as an integer (0 when it is not one).
  static int actionOf(const services::Message& command);
  static bool mayApply(const services::Message& command, services::Messaging& messaging);

 private:
  PmrTabBarCommandFilter() = delete;

  static bool isGroupMember(const std::string& userName, const std::string& groupId, services::Messaging& messaging);
};
