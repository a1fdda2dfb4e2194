#pragma once

#include <string>

#include "services/messaging/Group.h"

namespace services {

// Something that happened to one of the user's groups, as the service reports it.
struct GroupEvent {
  enum class Kind {
    left,                 // the user was removed or the group was dissolved
    joinApplication,      // `userName` asks to join a group the user owns
    joined,               // the user was added to `group`
    applicationDeclined,  // the owner `userName` declined the user's application
    applicationAccepted,  // the owner `userName` accepted it
    invitation,           // `userName` invites the user
  };
  enum class LeaveReason { removed, destroyed };

  Kind kind = Kind::joined;
  Group group;           // at least its id; its subject and members when the service knows them
  std::string userName;  // the applicant, the owner who answered, or the inviter
  std::string reason;    // the applicant's, decliner's or inviter's words
  LeaveReason leaveReason = LeaveReason::removed;
};

}  // namespace services
