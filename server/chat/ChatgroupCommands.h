#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "server/store/SchoolRecords.h"

namespace school {

class Relay;
class SchoolStore;

// Tells a group's other members, through the relay, that one member changed or left, so their
// cached member lists follow. The service sends them on its own channel: the application takes
// member changes only from the service or from a member of the group, and one who left is no
// member any more.
class ChatgroupCommands {
 public:
  static constexpr const char* sender = "admin";
  static constexpr const char* memberChangedAction = "10002";
  static constexpr const char* memberLeftAction = "10003";

  // Without a relay nothing is sent.
  ChatgroupCommands(const SchoolStore& store, Relay* relay);

  void memberChanged(const GroupMember& member, const Account& account) const;
  // Sent after the member has left, to those who remain.
  void memberLeft(const std::string& groupId, const Account& account) const;

 private:
  void sendToOthers(const std::string& groupId, RecordId actorId, const char* action, const kit::Value& ext) const;

  const SchoolStore& store_;
  Relay* relay_;
};

}  // namespace school
