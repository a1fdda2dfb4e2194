#pragma once

#include <string>

#include "services/messaging/Group.h"

namespace services {

// Something that happened to one of the user's groups, as the service reports it.
struct GroupEvent {
  enum class Kind {
    Left,                 // the user was removed or the group was dissolved
    JoinApplication,      // `userName` asks to join a group the user owns
    Joined,               // the user was added to `group`
    ApplicationDeclined,  // the owner `userName` declined the user's application
    ApplicationAccepted,  // the owner `userName` accepted it
    Invitation,           // `userName` invites the user
  };
  enum class LeaveReason { Removed, Destroyed };

  Kind kind = Kind::Joined;
  Group group;           // at least its id; its subject and members when the service knows them
  std::string userName;  // the applicant, the owner who answered, or the inviter
  std::string reason;    // the applicant's, decliner's or inviter's words
  LeaveReason leaveReason = LeaveReason::Removed;
};

}  // namespace services
